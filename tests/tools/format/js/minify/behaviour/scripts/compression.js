// Shapes the compressor rewrites: conditions, returns, dead code, sequences, folding, unused locals.
function pick(a, b) { if (a) { return 'a'; } else if (b) { return 'b'; } return 'none'; }
function sideEffects(log) { if (log.push('t1')) log.push('c1'); if (!log.length) log.push('no'); else log.push('yes'); if (log.length > 10) {} else { log.push('else only'); } return log; }
function dead() { return 1; console.log('never'); var hoisted = 2; function alsoHoisted() {} }
function deadVar() { x = 5; return typeof x; var x; }
function undef() { var u; return [u === undefined, typeof undefined, void 0 === undefined]; }
function folding() { return [1 + 2 * 3, 'a' + 'b' + 'c', 10 / 4, 2 ** 10, 60 * 60 * 24, 1 / 3, 'x' + 1, !0, !1, !!'s', true && 'r', false || 'l', null ?? 'n', 0 || null, -(-4)]; }
function unusedLocals() { var a = 1, b = f(), c; let d = 'x'; const e = [1, 2]; function g() {} function f() { return 'side'; } return b; }
function loops() { let out = []; let i = 0; while (true) { if (++i > 3) break; out.push(i); } for (;;) { out.push('f'); break; } do out.push('d'); while (false); while (false) out.push('never'); return out; }
function seqs(o) { o.a = 1; o.b = 2; if (o.a) o.c = 3; for (o.i = 0; o.i < 2; o.i++); return o.a + o.b, o; }
function ternaries(x) { let r; if (x > 1) r = 'big'; else r = 'small'; return x ? (x > 5 ? 'huge' : r) : 'zero'; }
function debuggerGone() { debugger; return 'ok'; }
function conds(a) { return !a ? 'no' : 'yes'; }
function arrow() { const f = (v) => { return { v }; }; const g = (v) => { return v, v + 1; }; return [f(1), g(1)]; }
function members() { const o = { ['key']: 1, 'quoted': 2 }; return [o['key'], o["quoted"], o['not valid'] ?? 'n']; }
function typeofs(v) { return [typeof v === 'string', typeof v !== 'undefined', 'number' === typeof v]; }
console.log(pick(0, 1), pick(1, 0), pick(0, 0), sideEffects([]), dead(), deadVar(), undef(), folding());
console.log(unusedLocals(), loops(), seqs({}), ternaries(0), ternaries(2), ternaries(9), debuggerGone(), conds(0), arrow(), members(), typeofs('s'), typeofs(1));
(function iife() { console.log('iife ran'); })();
!function () { console.log('bang iife'); }();
var keepTop = 'top level kept', unusedTop = 'also kept';
console.log(keepTop, typeof unusedTop);
