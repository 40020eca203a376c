// Strings, templates, tagged templates, regular expressions with every flag, property names.
const q = "it's \"quoted\"", q2 = 'say "hi"', q3 = 'tab\there\nnew\u2028line\0end\x01', uni = 'héllo 世界 😀 \u{1F600}';
console.log(q, q2, JSON.stringify(q3), uni, uni.length, '\'' + "\"", 'a\
b');
const name = 'W';
function tag(strings, ...vals) { return strings.raw.join('|') + '#' + strings.join('|') + '#' + vals.join(','); }
console.log(`Hello ${name}, ${1 + 1} ${`nested ${name}`}`, tag`a${1}b\n${2}c`, `line1
line2`, String.raw`\u00e9\n`);
const re = [/a+b/gi, /[/\]]+/, /(?<year>\d{4})-(?<m>\d\d)/u, /x/dgimsy, /[\p{L}--[a-z]]/v];
console.log(re.map(String), '2024-05'.match(re[2]).groups.year, re[3].flags, 'aB'.replace(/b/i, 'c'), 'Éa'.match(re[4])[0]);
const keys = { 'a-b': 1, 'valid': 2, 3: 'three', '04': 4, 'class': 5, [`t${1}`]: 6, "__proto__": null, get g() { return 7; }, set s(v) { this._s = v; }, async am() { return 1; }, *gm() { yield 1; } };
keys.s = 8;
console.log(Object.keys(keys), Object.getPrototypeOf(keys), keys.g, keys._s, keys['a-b'], keys.class);
console.log(1..toString(), 1.5.toFixed(1), (25).toString(36), 0.0001, 1e3, 123456789012, [,1,,].length);
