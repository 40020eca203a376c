// Exercises Backbone without a DOM: events, models with validation, collections, sorting.
const B = this.Backbone;
console.log(B.VERSION);
const log = [];
const M = B.Model.extend({
  defaults: { n: 0, tags: [] },
  validate(attrs) { if (attrs.n < 0) return 'negative'; },
  double() { return this.get('n') * 2; },
});
const m = new M({ id: 7, n: 2 });
m.on('change:n', (model, v) => log.push('n=' + v));
m.on('all', (ev) => log.push('all:' + ev));
m.set({ n: 5 });
console.log(m.double(), m.toJSON(), m.hasChanged('n'), m.previous('n'), m.set({ n: -1 }, { validate: true }), m.validationError);
const C = B.Collection.extend({ model: M, comparator: 'n' });
const c = new C([{ id: 1, n: 9 }, { id: 2, n: 3 }, { id: 3, n: 6 }]);
c.on('add remove sort', (x) => log.push('coll'));
c.add({ id: 4, n: 1 });
c.remove(2);
console.log(c.pluck('n'), c.get(3).get('n'), c.where({ n: 6 }).length, c.toJSON(), c.map((x) => x.id), c.length);
c.reset([{ id: 5, n: 2 }]);
console.log(c.first().id, log);
const E = Object.assign({}, B.Events);
let hits = 0;
E.once('ping', () => hits++);
E.trigger('ping'); E.trigger('ping');
E.listenTo(m, 'custom', (a) => log.push('custom ' + a));
m.trigger('custom', 42);
console.log(hits, log.slice(-1), m.url ? 'url' : '', m.isNew(), new M().isNew(), m.escape('n'), m.clone().attributes);
