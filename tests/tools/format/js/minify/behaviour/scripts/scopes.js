// Scoping: closures, shadowing, hoisting, TDZ, catch, eval and with, labels, arguments, functions in blocks.
var top1 = 'global var';
function outer(a, b) {
  var local = a + 1, unused = 5;
  let shadow = 'outer';
  function inner(c) { let shadow = 'inner'; return [local, shadow, c, typeof hoisted, arguments.length]; }
  { let shadow = 'block'; var fromBlock = shadow; }
  var hoisted = 1;
  return [inner(b, 0), shadow, fromBlock, typeof outer, top1];
}
console.log(outer(1, 2));
function withEval(v) { var secret = v * 2; return eval('secret + 1'); }
function withWith(o) { var p = 'local'; with (o) { return p; } }
console.log(withEval(4), withWith({ p: 'prop' }), withWith({}));
try { console.log(tdz); let tdz = 1; } catch (e) { console.log(e.name); }
try { null.x; } catch ({ name, message }) { console.log(name); }
try { throw 1; } catch { console.log('optional catch'); } finally { console.log('finally'); }
outerLoop: for (let i = 0; i < 3; i++) { for (let j = 0; j < 3; j++) { if (j === 1) continue outerLoop; if (i === 2) break outerLoop; console.log(i, j); } }
const fns = []; for (let k = 0; k < 3; k++) fns.push(() => k); var vs = []; for (var w = 0; w < 3; w++) vs.push(() => w);
console.log(fns.map((f) => f()), vs.map((f) => f()));
if (true) { function inBlock() { return 'in block'; } }
console.log(typeof inBlock === 'function' ? inBlock() : 'not hoisted');
const counter = (() => { let n = 0; return { up: () => ++n, get n() { return n; } }; })();
counter.up(); counter.up();
console.log(counter.n, (function () { return typeof this; })(), (() => typeof this)());
function defaults(a, b = a * 2, c = () => a + b) { a = 10; return [a, b, c()]; }
console.log(defaults(1), (function named() { return typeof named; })(), ((x, y) => { var x; return x; })(3));
switch (3) { case 1: console.log('one'); case 3: { let t = 'three'; console.log(t); } case 4: console.log('fall'); break; default: console.log('dflt'); }
function catchVar() { try { throw 'thrown'; } catch (err) { var err = 'assigned'; var other = err; } return [typeof err, err, other]; }
console.log(catchVar());
function shadowParam(value) { var value; return value; }
console.log(shadowParam('kept'), (function fact(n) { return n < 2 ? 1 : n * fact(n - 1); })(5));
try { tdzRead; let tdzRead = 1; } catch (e) { console.log('read before let', e.name); }
var seenByDefault = 'outer';
function paramScope(read = () => seenByDefault, { depth = seenByDefault.length } = {}) { var seenByDefault = 'body'; return [read(), depth, seenByDefault]; }
console.log(paramScope());
