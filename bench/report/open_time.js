// Times how long a report page takes to open in headless Chromium: from the
// navigation to the end of its self-test (everything drawn, the search
// done), which the page signals by writing #selftest-result. Chromium's own
// start is not counted. Networking is off (all requests go to a closed port).
// Usage: node bench/report/open_time.js PAGE.html QUERY [RUNS]
'use strict';
const {spawn} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const [page, query, runsText] = process.argv.slice(2);
const runs = Number(runsText || 3);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'meridox-open-'));
const browser = spawn('chromium', ['--headless', '--no-sandbox', '--disable-gpu',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--no-first-run', '--proxy-server=http://127.0.0.1:9', '--user-data-dir=' + profile,
  '--remote-debugging-pipe', 'about:blank'], {stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe']});
const toBrowser = browser.stdio[3];
const fromBrowser = browser.stdio[4];

let nextId = 1;
const waiting = new Map();
let pending = '';
fromBrowser.on('data', function (chunk) {
  pending += chunk.toString();
  let end;
  while ((end = pending.indexOf('\0')) >= 0) {
    const message = JSON.parse(pending.slice(0, end));
    pending = pending.slice(end + 1);
    if (message.id && waiting.has(message.id)) {
      waiting.get(message.id)(message);
      waiting.delete(message.id);
    }
  }
});
function send(method, params, sessionId) {
  const id = nextId++;
  toBrowser.write(JSON.stringify({id, method, params: params || {}, sessionId}) + '\0');
  return new Promise(resolve => waiting.set(id, resolve));
}
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// CPU seconds used so far by the browser's renderer processes.
async function rendererCpu() {
  const r = await send('SystemInfo.getProcessInfo');
  return (r.result.processInfo || []).filter(p => p.type === 'renderer')
      .reduce((sum, p) => sum + p.cpuTime, 0);
}

async function openOnce(sessionId) {
  const url = 'file://' + path.resolve(page) + '#selftest=' + encodeURIComponent(query);
  await send('Page.navigate', {url: 'about:blank'}, sessionId);
  await sleep(200);
  const cpuStart = await rendererCpu();
  const start = process.hrtime.bigint();
  await send('Page.navigate', {url}, sessionId);
  for (;;) {
    const r = await send('Runtime.evaluate', {expression:
      "(document.getElementById('selftest-result') || {}).textContent || ''"}, sessionId);
    const text = r.result && r.result.result ? r.result.result.value : '';
    if (text) {
      const seconds = Number(process.hrtime.bigint() - start) / 1e9;
      return {seconds, cpu: (await rendererCpu()) - cpuStart, result: JSON.parse(text)};
    }
    await sleep(20);
  }
}

(async function () {
  const target = await send('Target.createTarget', {url: 'about:blank'});
  const attached = await send('Target.attachToTarget', {targetId: target.result.targetId, flatten: true});
  const sessionId = attached.result.sessionId;
  await send('Page.enable', {}, sessionId);
  for (let k = 0; k < runs; ++k) {
    const {seconds, cpu, result} = await openOnce(sessionId);
    console.log('open ' + (k + 1) + ': ' + seconds.toFixed(2) + ' s (renderer CPU ' +
                cpu.toFixed(2) + ' s); graph ' +
                JSON.stringify(result.graph) + '; search found ' + result.search.found +
                '; errors ' + result.errors.length + '; ms ' + JSON.stringify(result.ms) + ' plots ' + JSON.stringify(result.plots.map(p => p.ms)));
  }
  console.log('page size: ' + (fs.statSync(page).size / 1e6).toFixed(2) + ' MB');
  browser.on('exit', () => fs.rmSync(profile, {recursive: true, force: true}));
  browser.kill();
})();
