// Draws a MERIDOX report page from the data inlined in it (the element
// #meridox-data): "alignment" (meridox-eval --html), "classes"
// (meridox-multi --html) and "runs" (the workflow's species pairs), each part
// when the data holds it. The graphs are Cytoscape.js's, laid out by its
// own force-directed layout; the plots are Vega-Lite chart descriptions drawn by
// vega-embed. Opened with the fragment #selftest=NAME, the page checks
// itself once everything is drawn (errors met, graph size, plots drawn, a
// search for NAME) and writes the result into #selftest-result.
(function () {
  'use strict';

  const data = JSON.parse(document.getElementById('meridox-data').textContent);
  const libraries = JSON.parse(document.getElementById('meridox-libraries').textContent);
  const app = document.getElementById('app');
  const plots = [];      // {name, done: promise of vega-embed's result, box}
  const graphs = [];     // {name, ready: promise, cy, search(text) -> hits}
  const tables = [];     // {name, rows()}

  // ---------------------------------------------------------------- helpers

  function el(tag, attributes, children) {
    const node = document.createElement(tag);
    for (const [key, value] of Object.entries(attributes || {})) {
      if (key === 'text') node.textContent = value;
      else if (key.startsWith('on')) node.addEventListener(key.slice(2), value);
      else node.setAttribute(key, value);
    }
    for (const child of children || []) if (child) node.appendChild(child);
    return node;
  }

  const marks = {};  // milliseconds from the page's start at the end of each part drawn

  function section(title, note) {
    if (app.lastChild) marks[app.lastChild.firstChild.textContent] = Math.round(performance.now());
    const box = el('section', {}, [el('h2', {text: title})]);
    if (note) box.appendChild(el('p', {class: 'note', text: note}));
    app.appendChild(box);
    return box;
  }

  function fixed(value, digits) {
    return value === null || value === undefined || Number.isNaN(value) ? '' :
        Number(value).toFixed(digits);
  }

  // One plot: a Vega-Lite chart description drawn as SVG into `parent`.
  function plot(parent, name, spec) {
    const box = el('div', {class: 'plot'});
    parent.appendChild(box);
    spec.$schema = 'https://vega.github.io/schema/vega-lite/v6.json';
    spec.config = Object.assign({view: {stroke: null}, axis: {labelFontSize: 11}}, spec.config);
    const done = vegaEmbed(box, spec, {renderer: 'svg', actions: false});
    plots.push({name: name, done: done, box: box});
    return done;
  }

  // A table of rows that sorts by a click on a column's head and shows the
  // rows matching the search box, the first `shown` of them.
  function dataTable(parent, name, columns, rows, shown) {
    const search = el('input', {type: 'search', placeholder: 'search', size: 30});
    const count = el('span', {class: 'note'});
    const head = el('tr', {}, []);
    const body = el('tbody');
    let order = {column: -1, descending: false};
    let matching = rows;
    const draw = function () {
      const text = search.value.trim().toLowerCase();
      matching = text ? rows.filter(r => r.search.includes(text)) : rows.slice();
      if (order.column >= 0) {
        const c = order.column;
        const sign = order.descending ? -1 : 1;
        matching.sort((x, y) => {
          const a = x.cells[c], b = y.cells[c];
          if (typeof a === 'number' && typeof b === 'number') return sign * (a - b);
          return sign * String(a).localeCompare(String(b));
        });
      }
      body.textContent = '';
      for (const row of matching.slice(0, shown)) {
        const tr = el('tr');
        row.cells.forEach((value, k) => {
          const td = el('td', {class: columns[k].number ? 'number' : ''});
          if (columns[k].link && row.links && row.links[k]) {
            td.appendChild(el('a', {href: row.links[k], text: columns[k].format ?
              columns[k].format(value) : String(value)}));
          } else {
            td.textContent = columns[k].format ? columns[k].format(value) : String(value);
          }
          tr.appendChild(td);
        });
        body.appendChild(tr);
      }
      count.textContent = matching.length + ' of ' + rows.length + ' rows match' +
          (matching.length > shown ? '; the first ' + shown + ' are shown' : '');
    };
    columns.forEach((column, k) => {
      head.appendChild(el('th', {text: column.title, title: 'sort', onclick: function () {
        order = {column: k, descending: order.column === k ? !order.descending : !!column.number};
        draw();
      }}));
    });
    search.addEventListener('input', draw);
    parent.appendChild(el('div', {class: 'controls'}, [search, count]));
    parent.appendChild(el('div', {class: 'table-box'},
        [el('table', {class: 'data'}, [el('thead', {}, [head]), body])]));
    draw();
    tables.push({name: name, rows: () => body.children.length, search: function (text) {
      search.value = text;
      draw();
      return matching.length;
    }});
  }

  // An interactive graph: `components` is a list of {label, elements}, one
  // shown at a time; `describe(node data)` fills the panel on a click;
  // `matches(node data, text)` is the search.
  function graphView(parent, name, components, describe, matches) {
    const choice = el('select');
    components.forEach((c, k) => choice.appendChild(el('option', {value: k, text: c.label})));
    const search = el('input', {type: 'search', placeholder: 'find a protein', size: 24});
    const found = el('span', {class: 'note'});
    const details = el('div', {class: 'details'},
        [el('p', {class: 'note', text: 'Click a node for its details.'})]);
    const box = el('div', {class: 'graph'});
    parent.appendChild(el('div', {class: 'controls'}, [choice, search, found]));
    parent.appendChild(el('div', {class: 'graph-area'}, [box, details]));
    const cy = cytoscape({
      container: box,
      wheelSensitivity: 0.3,
      maxZoom: 2.5,
      style: [
        {selector: 'node', style: {
          'label': 'data(label)', 'font-size': 9, 'text-valign': 'center', 'text-halign': 'right',
          'text-margin-x': 2, 'width': 12, 'height': 12, 'background-color': 'data(colour)',
          'border-width': 1, 'border-color': '#44505f'}},
        {selector: 'edge', style: {'width': 'data(width)', 'line-color': '#9aa5b4',
                                   'curve-style': 'haystack'}},
        {selector: 'node.hit', style: {'border-width': 3, 'border-color': '#e8590c',
                                       'width': 18, 'height': 18}},
        {selector: 'node:selected', style: {'border-width': 3, 'border-color': '#1864ab'}},
      ],
    });
    const view = {name: name, cy: cy, ready: null};
    const show = function (k) {
      cy.elements().remove();
      cy.add(components[k].elements);
      // Cose's cooling at 0.95 a step settles in about 140 steps (its default,
      // 0.99, takes about 690 for little gain on these graphs).
      const layout = cy.layout({name: 'cose', animate: false, randomize: false,
                                coolingFactor: 0.95, nodeDimensionsIncludeLabels: false});
      const ready = layout.promiseOn('layoutstop');
      layout.run();
      view.ready = ready;
      return ready;
    };
    cy.on('tap', 'node', function (event) {
      details.textContent = '';
      describe(event.target.data(), details);
    });
    choice.addEventListener('change', () => show(Number(choice.value)));
    // The search looks through every component offered and shows the first
    // that holds a match.
    view.search = function (text) {
      text = text.trim().toLowerCase();
      cy.nodes().removeClass('hit');
      if (!text) { found.textContent = ''; return Promise.resolve(0); }
      const at = components.findIndex(c => c.elements.some(e => e.group === 'nodes' &&
                                                           matches(e.data, text)));
      if (at < 0) { found.textContent = 'not in the graph'; return Promise.resolve(0); }
      const shown = Number(choice.value) === at ? Promise.resolve() :
          (choice.value = String(at), show(at));
      return shown.then(function () {
        const hits = cy.nodes().filter(n => matches(n.data(), text));
        hits.addClass('hit');
        cy.animate({fit: {eles: hits, padding: 120}, duration: 0});
        details.textContent = '';
        describe(hits[0].data(), details);
        found.textContent = hits.length + ' found' +
            (components.length > 1 ? ' in "' + components[at].label + '"' : '');
        return hits.length;
      });
    };
    search.addEventListener('change', () => view.search(search.value));
    view.ready = components.length ? show(0) : Promise.resolve();
    graphs.push(view);
    return view;
  }

  // Blue (low) to red (high) on 0..1.
  function scoreColour(t) {
    if (t === null || t === undefined || Number.isNaN(t)) return '#b8bec6';
    t = Math.max(0, Math.min(1, t));
    const hue = 220 - 220 * t;
    return 'hsl(' + hue.toFixed(0) + ', 70%, 55%)';
  }

  function figuresTable(rows) {
    return el('table', {class: 'figures'}, rows.map(r => el('tr', {}, [
      el('td', {text: r[0]}), el('td', {text: r[1]})])));
  }

  // --------------------------------------------------------------- alignment

  function drawAlignment(d) {
    const p = d.pairs;
    const n = p.labelA.length;
    const nameOf = (side, k) => {
      const label = p['label' + side][k];
      const name = p['name' + side] && p['name' + side][k];
      return name ? name + ' (' + label + ')' : label;
    };
    const shortName = (side, k) => (p['name' + side] && p['name' + side][k]) ||
        p['label' + side][k];
    const scores = p.score.filter(s => s !== null);
    // 0 to 1 when all scores lie there, as meridox's do; else their range.
    const low = scores.reduce((a, b) => Math.min(a, b), 0);
    const high = scores.reduce((a, b) => Math.max(a, b), 1);
    const share = s => s === null ? null : (s - low) / (high - low || 1);

    const figures = section('Figures', 'As meridox-eval prints them.');
    figures.appendChild(figuresTable(d.table));

    const rows = [];
    for (let k = 0; k < n; ++k) {
      rows.push({score: p.score[k], degreeA: p.degreeA[k], degreeB: p.degreeB[k],
                 conserved: p.conserved[k],
                 conservedShare: p.degreeA[k] ? p.conserved[k] / p.degreeA[k] : 0,
                 truth: p.true ? (p.true[k] ? 'correct' : 'incorrect') : null});
    }
    const plotBox = section('Plots').appendChild(el('div', {class: 'plots'}));
    plot(plotBox, 'scores', {
      title: 'Scores of the aligned pairs', width: 300, height: 200,
      data: {values: rows.filter(r => r.score !== null)},
      mark: 'bar',
      encoding: {x: {field: 'score', bin: {maxbins: 30}, title: 'score'},
                 y: {aggregate: 'count', title: 'pairs'}}});
    plot(plotBox, 'degrees', {
      title: 'Degree in A against degree in B', width: 300, height: 200,
      data: {values: rows},
      mark: {type: 'circle', opacity: 0.35, size: 18},
      encoding: {x: {field: 'degreeA', type: 'quantitative', title: 'degree in A',
                     scale: {type: 'symlog'}},
                 y: {field: 'degreeB', type: 'quantitative', title: 'degree in B',
                     scale: {type: 'symlog'}}}});
    plot(plotBox, 'conserved-by-degree', {
      title: 'Conserved interactions by degree in A', width: 300, height: 200,
      data: {values: rows.filter(r => r.degreeA > 0)},
      mark: 'bar',
      encoding: {x: {field: 'degreeA', bin: {maxbins: 20}, title: 'degree in A'},
                 y: {aggregate: 'mean', field: 'conservedShare',
                     title: 'mean share of interactions conserved'}}});
    if (p.true) {
      plot(plotBox, 'correct-by-score', {
        title: 'Correct and incorrect pairs by score', width: 300, height: 200,
        data: {values: rows.filter(r => r.score !== null)},
        mark: 'bar',
        encoding: {x: {field: 'score', bin: {maxbins: 30}, title: 'score'},
                   y: {aggregate: 'count', title: 'pairs'},
                   color: {field: 'truth', type: 'nominal', title: null,
                           scale: {domain: ['correct', 'incorrect'],
                                   range: ['#2f9e44', '#e03131']}}}});
    }

    const g = d.graph;
    const components = g.components.map(function (c, index) {
      const elements = [];
      for (const k of c.nodes) {
        elements.push({group: 'nodes', data: {id: 'p' + k, pair: k,
          label: shortName('A', k) + ' / ' + shortName('B', k), colour: scoreColour(share(p.score[k]))}});
      }
      for (const [i, j] of c.edges) {
        elements.push({group: 'edges', data: {source: 'p' + i, target: 'p' + j, width: 1.5}});
      }
      const part = c.nodes.length < c.wholePairs ? ' (its densest ' + c.nodes.length + ')' : '';
      return {label: 'component ' + (index + 1) + ': ' + c.wholePairs + ' pairs, ' +
                     c.wholeInteractions + ' interactions' + part, elements: elements};
    });
    let note = 'Nodes are aligned pairs (protein of A / protein of B), coloured by score ' +
        '(blue low, red high); edges are the conserved interactions. ';
    if (g.componentCount === 0) note += 'No interaction is conserved.';
    else {
      note += 'The conserved network has ' + g.componentCount + ' connected components; ' +
          (components.length < g.componentCount ? 'the ' + components.length +
           ' largest are offered.' : 'all are offered.');
    }
    if (g.components.some(c => c.nodes.length < c.wholePairs)) {
      note += ' A component of more than ' + g.maxPairs + ' pairs is shown by its densest ' +
          'part of ' + g.maxPairs + ' pairs (pairs of fewest conserved interactions taken off ' +
          'one by one), as the list of components says.';
    }
    const graphBox = section('Conserved network', note);
    const termList = (terms, other) => el('div', {}, terms.length ? terms.map(t =>
        el('span', {class: 'term' + (other.includes(t) ? ' shared' : ''), text: t})) :
        [el('span', {class: 'note', text: 'no GO terms'})]);
    graphView(graphBox, 'conserved network', components, function (node, panel) {
      const k = node.pair;
      panel.appendChild(el('h3', {text: 'Pair ' + (k + 1)}));
      const lines = [['protein of A', nameOf('A', k)], ['protein of B', nameOf('B', k)],
                     ['score', fixed(p.score[k], 4)], ['degree in A', p.degreeA[k]],
                     ['degree in B', p.degreeB[k]], ['conserved interactions', p.conserved[k]]];
      if (p.true) lines.push(['true pair', p.true[k] ? 'yes' : 'no']);
      panel.appendChild(figuresTable(lines));
      if (g.go && g.go[k]) {
        panel.appendChild(el('p', {class: 'note', text: 'GO terms of A (shared in green)'}));
        panel.appendChild(termList(g.go[k].a, g.go[k].b));
        panel.appendChild(el('p', {class: 'note', text: 'GO terms of B'}));
        panel.appendChild(termList(g.go[k].b, g.go[k].a));
      }
    }, function (node, text) {
      const k = node.pair;
      return [p.labelA[k], p.labelB[k], p.nameA && p.nameA[k], p.nameB && p.nameB[k]]
          .some(s => s && s.toLowerCase().includes(text));
    });

    const columns = [{title: '#', number: true}, {title: 'protein of A'}, {title: 'protein of B'},
                     {title: 'score', number: true, format: v => fixed(v, 4)},
                     {title: 'degree A', number: true}, {title: 'degree B', number: true},
                     {title: 'conserved', number: true}];
    if (p.true) columns.push({title: 'true'});
    if (p.goShared) columns.push({title: 'shared GO terms', number: true});
    const tableRows = [];
    for (let k = 0; k < n; ++k) {
      const cells = [k + 1, nameOf('A', k), nameOf('B', k), p.score[k] === null ? NaN : p.score[k],
                     p.degreeA[k], p.degreeB[k], p.conserved[k]];
      if (p.true) cells.push(p.true[k] ? 'yes' : 'no');
      if (p.goShared) cells.push(p.goShared[k]);
      tableRows.push({cells: cells, search: (cells[1] + ' ' + cells[2]).toLowerCase()});
    }
    dataTable(section('Aligned pairs', 'Click a column to sort; the search matches names ' +
                      'and accessions.'), 'aligned pairs', columns, tableRows, 500);
  }

  // ----------------------------------------------------------------- classes

  function drawClasses(d) {
    const species = d.species;
    const tokens = d.members;   // per class: its proteins as SPECIES:label
    const names = d.names;      // per class: display names, or null
    figuresSection('Classes across species', d.figures);

    const plotBox = section('Plots').appendChild(el('div', {class: 'plots'}));
    plot(plotBox, 'class-sizes', {
      title: 'Class sizes', width: 300, height: 200,
      data: {values: d.sizes.map(s => ({size: s}))},
      mark: 'bar',
      encoding: {x: {field: 'size', type: 'ordinal', title: 'proteins in the class'},
                 y: {aggregate: 'count', title: 'classes'}}});
    const shownClasses = Math.min(d.sizes.length, d.heatmapClasses);
    const cells = [];
    for (let c = 0; c < shownClasses; ++c) {
      species.forEach((s, k) => cells.push({cls: c + 1, species: s, proteins: d.counts[c][k]}));
    }
    plot(plotBox, 'coverage', {
      title: 'Species in each class' + (shownClasses < d.sizes.length ?
          ' (the ' + shownClasses + ' first classes of ' + d.sizes.length + ')' : ''),
      width: Math.max(300, Math.min(900, shownClasses * 3)), height: 24 * species.length,
      data: {values: cells},
      mark: 'rect',
      encoding: {x: {field: 'cls', type: 'ordinal', title: 'class', axis: null},
                 y: {field: 'species', type: 'nominal', title: null, sort: species},
                 color: {field: 'proteins', type: 'quantitative', title: 'proteins',
                         scale: {domainMin: 0, range: ['#f7fbff', '#08519c']},
                         legend: {tickMinStep: 1}},
                 tooltip: [{field: 'cls', title: 'class'}, {field: 'species'},
                           {field: 'proteins'}]}});

    const label = c => 'C' + (c + 1);
    const components = d.graph.components.map(function (comp, index) {
      const elements = comp.nodes.map(c => ({group: 'nodes', data: {id: 'c' + c, cls: c,
        label: label(c) + ' (' + d.sizes[c] + ')',
        colour: scoreColour(d.scores[c] / (d.maxScore || 1))}}));
      for (const [i, j, n] of comp.edges) {
        elements.push({group: 'edges', data: {source: 'c' + i, target: 'c' + j, width: n}});
      }
      return {label: 'component ' + (index + 1) + ': ' + comp.wholeClasses + ' classes' +
                     (comp.nodes.length < comp.wholeClasses ? ' (the densest ' +
                      comp.nodes.length + ')' : ''), elements: elements};
    });
    let note = 'Nodes are classes (size in brackets, coloured by class score); an edge joins ' +
        'two classes between which at least two species have an interaction, its width the ' +
        'number of species. ';
    note += d.graph.componentCount === 0 ? 'No interaction is conserved between classes.' :
        'The network has ' + d.graph.componentCount + ' connected components; ' +
        (components.length < d.graph.componentCount ? 'the ' + components.length +
         ' largest are offered (up to ' + d.graph.maxNodes + ' classes together).' : 'all are offered.');
    if (d.graph.firstCut) note += ' The largest is cut to its densest part.';
    graphView(section('Conserved interactions between classes', note), 'classes', components,
      function (node, panel) {
        const c = node.cls;
        panel.appendChild(el('h3', {text: 'Class ' + label(c)}));
        panel.appendChild(figuresTable([['proteins', d.sizes[c]], ['score', fixed(d.scores[c], 4)]]));
        panel.appendChild(el('ul', {}, tokens[c].map((t, k) => el('li', {
          text: names && names[c][k] ? names[c][k] + ' (' + t + ')' : t}))));
      }, function (node, text) {
        const c = node.cls;
        return tokens[c].some(t => t.toLowerCase().includes(text)) ||
            (names && names[c].some(s => s && s.toLowerCase().includes(text)));
      });

    const rows = tokens.map((members, c) => {
      const shown = members.map((t, k) => names && names[c][k] ? names[c][k] + ' (' + t + ')' : t)
          .join(', ');
      return {cells: [c + 1, d.sizes[c], d.scores[c], shown], search: shown.toLowerCase()};
    });
    dataTable(section('Classes', 'One class a row, as in the classes file.'), 'classes',
              [{title: 'class', number: true}, {title: 'proteins', number: true},
               {title: 'score', number: true, format: v => fixed(v, 4)}, {title: 'members'}],
              rows, 500);
  }

  function figuresSection(title, rows) {
    section(title).appendChild(figuresTable(rows));
  }

  // -------------------------------------------------------------------- runs

  function drawRuns(d) {
    const box = section('Species pairs', 'One row per pair, mode and method; a row links to ' +
                        'its own page where there is one. NA: the figure does not apply.');
    const digits = title => title === 'seconds' ? 1 : 4;
    const columns = d.columns.map(c => ({title: c.title, number: c.number, link: c.title === 'pair',
      format: v => typeof v !== 'number' ? String(v) :
          c.title === 'seconds' || !Number.isInteger(v) ? v.toFixed(digits(c.title)) : String(v)}));
    const rows = d.rows.map((cells, k) => ({cells: cells, links: cells.map(() => d.links[k]),
                                            search: cells.join(' ').toLowerCase()}));
    dataTable(box, 'runs', columns, rows, 1000);
    const values = [];
    d.rows.forEach(function (cells) {
      for (const figure of ['S3', 'EC', 'NC']) {
        const at = d.columns.findIndex(c => c.title === figure);
        if (at >= 0 && typeof cells[at] === 'number') {
          values.push({run: cells[0] + ' ' + cells[1] + ' ' + cells[2], figure: figure,
                       value: cells[at]});
        }
      }
    });
    const plotBox = box.appendChild(el('div', {class: 'plots'}));
    plot(plotBox, 'runs', {
      title: 'S3, EC and NC of every pair', height: 200,
      width: {step: 14},
      data: {values: values},
      mark: 'bar',
      encoding: {x: {field: 'run', type: 'nominal', title: null, sort: null},
                 xOffset: {field: 'figure'},
                 y: {field: 'value', type: 'quantitative', title: null},
                 color: {field: 'figure', type: 'nominal', title: null}}});
  }

  // -------------------------------------------------------------------- page

  function draw() {
    const title = data.title || document.title;
    document.title = title;
    const header = el('header', {}, [el('h1', {text: title})]);
    if (data.files) header.appendChild(el('p', {text: data.files.join('  ·  ')}));
    document.body.insertBefore(header, app);
    if (data.runs) drawRuns(data.runs);
    if (data.kind === 'alignment') drawAlignment(data);
    if (data.classes) drawClasses(data.classes);
    document.body.appendChild(el('footer', {text: 'Made by MERIDOX. Drawn with ' +
        libraries.map(l => l.name + ' ' + l.version + ' (' + l.licence + ')').join(', ') +
        '; their licences are in this file\'s source.'}));
  }

  // The self-test: once every plot and graph is drawn, what a test checks.
  function selfTest(query) {
    const drawn = performance.now();
    const plotChecks = plots.map(p => p.done.then(
      () => ({name: p.name, marks: p.box.querySelectorAll('.role-mark > *').length,
              ms: Math.round(performance.now())}),
      error => ({name: p.name, marks: 0, error: String(error)})));
    const graphReady = graphs.map(g => g.ready.then(() => Math.round(performance.now())));
    return Promise.all([Promise.all(plotChecks), Promise.all(graphReady)]).then(function (done) {
      const graph = graphs[0];
      const firstGraph = graph ? {nodes: graph.cy.nodes().length, edges: graph.cy.edges().length}
                               : null;
      const found = graph && query ? graph.search(query) : Promise.resolve(null);
      return found.then(function (hits) {
        const result = {
          errors: window.meridoxErrors.slice(),
          plots: done[0],
          graph: firstGraph,
          // Milliseconds from the page's start: its script done, each graph laid out.
          ms: {script: Math.round(drawn), graphs: done[1], parts: marks},
          search: {query: query, found: hits,
                   tableMatches: tables.length && query ? tables[tables.length - 1].search(query)
                                                        : null},
          tables: tables.map(t => ({name: t.name, rows: t.rows()})),
        };
        document.body.appendChild(el('pre', {id: 'selftest-result',
                                             text: JSON.stringify(result)}));
      });
    });
  }

  try {
    draw();
  } catch (error) {
    window.meridoxErrors.push('drawing failed: ' + error);
    throw error;
  }
  const match = /^#selftest(?:=(.*))?$/.exec(window.location.hash);
  if (match) {
    selfTest(match[1] ? decodeURIComponent(match[1]) : '').catch(function (error) {
      window.meridoxErrors.push('self-test failed: ' + error);
      document.body.appendChild(el('pre', {id: 'selftest-result',
        text: JSON.stringify({errors: window.meridoxErrors.slice()})}));
    });
  }
})();
