// async/await, generators, async generators, for await, promise ordering.
function* gen(n) { for (let i = 0; i < n; i++) { const back = yield i; if (back) console.log('got', back); } return 'done'; }
const g = gen(3);
console.log(g.next(), g.next('x'), g.next(), g.next(), g.next());
function* delegating() { yield* [1, 2]; const r = yield* gen(1); yield r; }
console.log([...delegating()]);
async function wait(v, ms) { await null; return v * 2; }
async function* agen() { yield 1; yield await wait(2); }
const arrow = async (x) => (await wait(x)) + 1;
(async () => {
  const out = [];
  for await (const v of agen()) out.push(v);
  out.push(await arrow(5));
  try { await Promise.reject(new RangeError('bad')); } catch (e) { out.push(e.name + ':' + e.message); }
  const all = await Promise.all([wait(1), wait(2)]);
  console.log(out, all);
  try { await import('./nothing.js'); } catch (e) { console.log('import failed', e.constructor.name); }
})();
console.log('sync end');
