// Exercises Mustache: variables, sections, inverted sections, partials, lambdas, escaping, errors.
const Mu = this.Mustache;
console.log(Mu.name, Mu.version);
const view = {
  title: 'Joe & <b>', calc: () => 2 + 4, items: [{ n: 'a' }, { n: 'b' }], empty: [],
  bold: () => (text, render) => '<b>' + render(text) + '</b>', nested: { deep: { value: 'x' } },
};
console.log(Mu.render('{{title}} / {{{title}}} / {{&title}} spends {{calc}}', view));
console.log(Mu.render('{{#items}}[{{n}}]{{/items}}{{^empty}}none{{/empty}}{{#bold}}Hi {{title}}.{{/bold}}', view));
console.log(Mu.render('{{nested.deep.value}} {{#nested}}{{deep.value}}{{/nested}} {{> part}}', view, { part: 'partial {{calc}}' }));
console.log(Mu.render('{{=<% %>=}}<% title %> <%={{ }}=%>{{calc}}', view), Mu.escape('<&>"\'/'));
console.log(JSON.stringify(Mu.parse('a {{b}} {{#c}}d{{/c}}')));
try { Mu.render('{{#a}}oops', {}); } catch (e) { console.log('error', e.message); }
try { Mu.render('{{#a}}x{{/b}}', {}); } catch (e) { console.log('error', e.message); }
