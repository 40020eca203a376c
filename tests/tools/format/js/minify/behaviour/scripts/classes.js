// Classes: private fields and methods, static members and blocks, accessors, inheritance, new.target.
class Counter {
  #count = 0;
  static #instances = 0;
  static created = [];
  static { Counter.created.push('static block'); }
  constructor(start = 0) { this.#count = start; Counter.#instances++; this.kind = new.target.name; }
  #bump(by) { this.#count += by; return this; }
  inc(by = 1) { return this.#bump(by); }
  get value() { return this.#count; }
  set value(v) { this.#count = v * 10; }
  static get instances() { return Counter.#instances; }
  static has(o) { return #count in o; }
  ['computed' + 1]() { return 'c1'; }
  *[Symbol.iterator]() { yield this.#count; yield this.#count + 1; }
}
class Sub extends Counter {
  constructor() { super(5); }
  inc() { return super.inc(2); }
  toString() { return `Sub(${this.value})`; }
}
const c = new Counter(1);
c.inc().inc(3);
c.value = 4;
const s = new Sub();
s.inc();
console.log(c.value, s.value, String(s), Counter.instances, Counter.has(c), Counter.has({}), c.computed1(), [...s], c.kind, s.kind, Counter.created);
const Anon = class { static tag = 'anon'; };
console.log(Anon.name, Anon.tag, typeof class {});
try { Counter.prototype.inc.call({}); } catch (e) { console.log(e.constructor.name); }
function F() { return new.target === undefined ? 'call' : 'new'; }
console.log(F(), new F() instanceof F);
