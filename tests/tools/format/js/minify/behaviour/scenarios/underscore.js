// Exercises Underscore: collections, arrays, objects, functions, templates, chaining.
const u = this._;
console.log(u.VERSION);
console.log(u.map([1, 2, 3], (x) => x * 3), u.filter([1, 2, 3, 4], (x) => x % 2), u.reduce([1, 2, 3], (a, b) => a + b, 10));
console.log(u.sortBy([{ n: 3 }, { n: 1 }, { n: 2 }], 'n'), u.groupBy([1.3, 2.1, 2.4], Math.floor), u.countBy([1, 2, 3], (x) => (x % 2 ? 'odd' : 'even')));
console.log(u.uniq([1, 2, 1, 3, 2]), u.flatten([1, [2, [3, [4]]]]), u.flatten([1, [2, [3]]], true), u.zip([1, 2], ['a', 'b']));
console.log(u.intersection([1, 2, 3], [2, 3, 4]), u.difference([1, 2, 3], [2]), u.union([1], [2, 1]), u.range(0, 20, 3), u.chunk([1, 2, 3, 4, 5], 2));
console.log(u.keys({ a: 1, b: 2 }), u.values({ a: 1 }), u.invert({ a: 'x' }), u.pick({ a: 1, b: 2, c: 3 }, 'a', 'c'), u.omit({ a: 1, b: 2 }, 'a'));
console.log(u.isEqual({ a: [1, { b: 2 }] }, { a: [1, { b: 2 }] }), u.isEqual([1], [2]), u.isEmpty({}), u.isArray([]), u.isString('s'), u.isNaN(NaN));
console.log(u.extend({}, { a: 1 }, { b: 2 }), u.defaults({ a: 1 }, { a: 2, b: 3 }), u.clone({ x: [1] }), u.has({ a: 1 }, 'a'));
console.log(u.template('Hello <%= name %>! <% _.each(items, function(i){ %>[<%- i %>]<% }); %>')({ name: 'W', items: ['<a>', 'b&'] }));
console.log(u.escape('<a href="x">&</a>'), u.unescape('&lt;b&gt;'));
console.log(u.chain([3, 1, 2]).sortBy(u.identity).map((x) => x * 2).first(2).value());
console.log(u.max([1, 5, 3]), u.min([4, 2, 8]), u.shuffle([1]).length, u.size({ a: 1, b: 2 }), u.partition([1, 2, 3, 4], (x) => x > 2));
const memo = u.memoize((n) => (n < 2 ? n : memo(n - 1) + memo(n - 2)));
console.log(memo(40));
let count = 0;
const once = u.once(() => ++count);
once(); once();
console.log(count, u.times(3, (i) => i * i), u.pluck([{ a: 1 }, { a: 2 }], 'a'), u.findWhere([{ a: 1, b: 2 }, { a: 1, b: 3 }], { b: 3 }));
console.log(u.debounce, typeof u.throttle, u.uniqueId('x'), u.result({ a: () => 5 }, 'a'), u.property('a')({ a: 9 }));
try { u.template('<%= nope.x %>')({}); } catch (e) { console.log('template error', e.name); }
