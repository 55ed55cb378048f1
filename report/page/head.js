// Runs before the libraries: keeps every error the page meets (uncaught
// errors, rejected promises, console.error), so that the page's self-test
// can report them.
window.meridoxErrors = [];
window.addEventListener('error', function (event) {
  window.meridoxErrors.push(String(event.message || event));
});
window.addEventListener('unhandledrejection', function (event) {
  window.meridoxErrors.push('unhandled rejection: ' + String(event.reason));
});
(function () {
  var original = console.error;
  console.error = function () {
    window.meridoxErrors.push(Array.prototype.map.call(arguments, String).join(' '));
    return original.apply(console, arguments);
  };
})();
