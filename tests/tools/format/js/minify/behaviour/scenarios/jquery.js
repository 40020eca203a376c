// Exercises jQuery's DOM-free parts, with the document stand-in of dom_stub.js.
const $ = this.jQuery;
console.log(typeof $, $ && $.fn.jquery);
console.log($.extend(true, {}, { a: { b: 1 } }, { a: { c: 2 } }), $.map([1, 2, 3], (x) => x * 2), $.grep([1, 2, 3, 4], (x) => x % 2));
console.log($.type ? $.type([]) : '', $.isPlainObject({}), $.isEmptyObject({}), $.inArray(2, [1, 2]), $.merge([1], [2]), $.makeArray({ length: 1, 0: 'x' }));
console.log($.trim ? $.trim('  x  ') : '', $.camelCase ? $.camelCase('a-b-c') : '', $.param({ a: [1, 2], b: 'x y' }), $.isNumeric ? $.isNumeric('3') : '');
const out = [];
$.each({ a: 1, b: 2 }, (k, v) => { out.push(k + v); });
const cb = $.Callbacks('once memory');
cb.add((v) => out.push('cb' + v));
cb.fire(1); cb.fire(2);
const d = $.Deferred();
d.then((v) => out.push('then' + v)).then(() => console.log('deferred', out));
d.resolve(7);
$.when($.Deferred().resolve(1), 2).done((a, b) => console.log('when', a, b));
try { $.error('boom'); } catch (e) { console.log('error', e.message); }
console.log($.parseJSON ? $.parseJSON('{"a":[1]}') : '', typeof $.ajax, typeof $.fn.on, $.expando.length > 6);
