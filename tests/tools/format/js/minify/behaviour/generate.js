// Prints a script of random expressions and statements (fixed seed, so the same script every run):
// every operator, precedence level and statement shape the compressor rewrites, each result
// printed with its type. The behaviour test minifies it and compares node's output before and after.
//   node generate.js SEED
'use strict';
let seed = Number(process.argv[2] || 1) >>> 0;
const rand = () => ((seed = (Math.imul(seed, 1103515245) + 12345) >>> 0) / 4294967296);
const pick = (a) => a[Math.floor(rand() * a.length)];

const BIN = ['+', '-', '*', '/', '%', '**', '<<', '>>', '>>>', '&', '|', '^', '==', '!=', '===', '!==', '<', '>', '<=',
  '>=', '&&', '||', '??', 'in', 'instanceof', ','];
const UN = ['!', '-', '+', '~', 'typeof', 'void'];
const LIT = ['0', '1', '2', '-1', '0.5', '"a"', '"1"', '""', 'null', 'undefined', 'true', 'false', 'NaN', 'x', 'y', 'o',
  'arr', 'g', '1e3', '"b"', '[]', '{}', 'o.p', 'arr[1]'];
function expr(d) {
  if (d <= 0 || rand() < 0.2) return pick(LIT);
  const r = rand();
  if (r < 0.45) {
    const op = pick(BIN);
    let a = expr(d - 1), b = expr(d - 1);
    if (op === 'in') b = pick(['o', 'arr']);
    if (op === 'instanceof') b = pick(['Array', 'Object', 'Function']);
    if (op === '**' || op === '??') { a = `(${a})`; b = `(${b})`; }
    return `(${a} ${op} ${b})`;
  }
  if (r < 0.6) return `(${pick(UN)} ${expr(d - 1)})`;
  if (r < 0.72) return `(${expr(d - 1)} ? ${expr(d - 1)} : ${expr(d - 1)})`;
  if (r < 0.8) return `[${expr(d - 1)}, ${expr(d - 1)}]`;
  if (r < 0.88) return `f(${expr(d - 1)})`;
  if (r < 0.95) return `(${pick(['x', 'y'])} ${pick(['=', '+=', '-=', '||=', '&&=', '??='])} ${expr(d - 1)})`;
  return '`t${' + expr(d - 1) + '}`';
}
let labels = 0;
function stmt(d) {
  const r = rand();
  if (d <= 0 || r < 0.3) return pick([`f(${expr(2)});`, `${expr(2)};`, 'n++;']);
  if (r < 0.45) return `if (${expr(2)}) ${stmt(d - 1)}` + (rand() < 0.5 ? ` else ${stmt(d - 1)}` : '');
  if (r < 0.55) return `{ ${stmt(d - 1)} ${stmt(d - 1)} }`;
  if (r < 0.63) return rand() < 0.7 ? `return ${expr(2)};` : 'return;';
  if (r < 0.7) return `{ ${pick(['var', 'let', 'const'])} v${d} = ${expr(2)}; f(v${d}); }`;
  if (r < 0.77) return `for (let i = 0; i < 3; i++) { if (${expr(1)}) break; ${stmt(d - 1)} }`;
  if (r < 0.83) return `switch (${expr(1)}) { case 0: ${stmt(d - 1)} case 1: ${stmt(d - 1)} break; default: ${stmt(d - 1)} }`;
  if (r < 0.9) return `try { ${stmt(d - 1)} } catch (e) { f("caught"); } finally { f("fin"); }`;
  if (r < 0.95) {
    const label = `l${labels++}`;
    return `${label}: { if (${expr(1)}) break ${label}; ${stmt(d - 1)} }`;
  }
  return 'debugger;';
}
const out = [
  'var g = 7, x = 3, y = "s", o = {p: 1, q: "z"}, arr = [1, 2], log = [];',
  'function f(v) { log.push(typeof v); return v; }',
  'function show(v) { try { return JSON.stringify(v) + ":" + typeof v; } catch (e) { return "E" + e.name; } }',
];
for (let i = 0; i < 300; i++) {
  out.push(`try { var r = ${expr(4)}; console.log(${i}, show(r), show(x), show(y), log.join()); } ` +
    `catch (e) { console.log(${i}, "threw", e.name); }`);
}
for (let i = 0; i < 60; i++) {
  out.push(`function s${i}(a, b) { var n = 0; ${stmt(3)} ${stmt(3)} return [a, b, n]; }`);
  out.push(`try { log.length = 0; console.log("s${i}", show(s${i}(${pick(['0', '1', '"x"'])}, ${pick(['null', '2'])})), log.join()); } ` +
    `catch (e) { console.log("s${i}", "threw", e.name); }`);
}
process.stdout.write(out.join('\n') + '\n');
