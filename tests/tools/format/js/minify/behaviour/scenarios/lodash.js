// Exercises lodash: deep utilities, strings, collections, functions, lazy chains.
const l = this._;
console.log(l.VERSION);
console.log(l.get({ a: [{ b: { c: 3 } }] }, 'a[0].b.c'), l.set({}, 'x.y[1].z', 5), l.merge({ a: [{ b: 2 }] }, { a: [{ c: 3 }] }));
console.log(l.cloneDeep({ d: new Date(0), r: /x/g, a: [1, [2]] }), l.isEqual(new Map([[1, 2]]), new Map([[1, 2]])));
console.log(l.camelCase('Foo Bar-baz'), l.kebabCase('fooBarBaz'), l.snakeCase('Foo Bar'), l.startCase('--foo-bar--'), l.words('fred, barney, & pebbles'));
console.log(l.pad('abc', 8, '_-'), l.truncate('hi-diddly-ho there, neighborino', { length: 24, separator: ' ' }), l.template('<%= a %>-${ b }')({ a: 1, b: 2 }));
console.log(l.chunk(['a', 'b', 'c', 'd'], 3), l.zipObject(['a', 'b'], [1, 2]), l.orderBy([{ u: 'b', a: 2 }, { u: 'a', a: 2 }, { u: 'c', a: 1 }], ['a', 'u'], ['desc', 'asc']));
console.log(l.range(1, 10).filter((x) => x % 3 === 0), l(l.range(1000)).map((x) => x * 2).filter((x) => x % 3 === 0).take(5).value());
console.log(l.groupBy(['one', 'two', 'three'], 'length'), l.keyBy([{ id: 'a' }, { id: 'b' }], 'id'), l.sumBy([{ n: 4 }, { n: 2 }], 'n'), l.meanBy([{ n: 4 }, { n: 2 }], (o) => o.n));
console.log(l.difference([2, 1], [2, 3]), l.xor([2, 1], [2, 3]), l.uniqBy([2.1, 1.2, 2.3], Math.floor), l.flattenDeep([1, [2, [3, [4]], 5]]), l.fromPairs([['a', 1]]));
console.log(l.debounce.length, l.curry((a, b, c) => a + b + c)(1)(2)(3), l.partial((a, b) => a - b, 10)(3), l.flow([(x) => x + 1, (x) => x * 2])(3));
console.log(l.escapeRegExp('[lodash](https://lodash.com/)'), l.unescape('&amp;&lt;'), l.toPath('a[0].b.c'), l.inRange(3, 2, 4), l.clamp(-10, -5, 5));
console.log(l.isPlainObject({}), l.isPlainObject([]), l.isFunction(class {}), l.isTypedArray(new Uint8Array(2)), l.toNumber('3.2'), l.toInteger('3.7'));
console.log(l.mapValues({ a: 1, b: 2 }, (v) => v * 10), l.pickBy({ a: 1, b: '2', c: 3 }, l.isNumber), l.invertBy({ a: 1, b: 2, c: 1 }), l.defaultsDeep({ a: { b: 2 } }, { a: { b: 1, c: 3 } }));
try { l.template('<%= missing %>')(); } catch (e) { console.log('template error', e.name, e.message); }
