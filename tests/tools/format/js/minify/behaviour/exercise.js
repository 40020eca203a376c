// Loads library files into a fresh script context (browser-global mode, as a <script> tag would)
// and runs one scenario that prints what the library computes. The minifier's behaviour test runs
// this once on the original files and once on the minified ones and compares the output.
//   node exercise.js SCENARIO FILE...      (SCENARIO "script": run FILE itself and report a throw)
'use strict';
const fs = require('fs');
const vm = require('vm');

const [scenario, ...files] = process.argv.slice(2);
const lines = [];
const out = (...a) => lines.push(a.map((x) => (typeof x === 'string' ? x : show(x))).join(' '));
function show(x) {
  try {
    return JSON.stringify(x, (k, v) => (typeof v === 'function' ? '[function]' : v === undefined ? '[undefined]' : v));
  } catch (e) {
    return String(x);
  }
}
const sandboxConsole = { log: out, error: out, warn: out, info: out };
const ctx = vm.createContext({ console: sandboxConsole, setTimeout, clearTimeout, queueMicrotask });
ctx.self = ctx;  // libraries look for their global object as `self`

function run(code, name) {
  try {
    vm.runInContext(code, ctx, { filename: name });
  } catch (e) {
    out('THROWN', e && e.name, e && e.message);
  }
}

for (const f of files) run(fs.readFileSync(f, 'utf8'), 'lib.js');
if (scenario !== 'script') run(fs.readFileSync(__dirname + '/scenarios/' + scenario + '.js', 'utf8'), 'scenario.js');
// Let promises and timers of the scenario settle before printing.
setTimeout(() => process.stdout.write(lines.join('\n') + '\n'), 50);
