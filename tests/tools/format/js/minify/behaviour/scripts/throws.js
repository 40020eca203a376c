// The script ends with an uncaught error: its name and message must survive minifying.
function check(v) { if (typeof v !== 'number') throw new TypeError('expected a number, got ' + typeof v); return v; }
console.log(check(1));
check('s');
console.log('not reached');
