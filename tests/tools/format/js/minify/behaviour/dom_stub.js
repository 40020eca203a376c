// A stand-in for a browser document, enough for jQuery to start without one: every property is
// another stand-in, every call returns one, and lists are empty. Loaded before jQuery by the
// behaviour test, so jQuery's DOM-free parts (utilities, Deferred, Callbacks) can be exercised.
var window = this;
window.addEventListener = window.removeEventListener = function () {};
window.location = { href: 'http://localhost/', protocol: 'http:', host: 'localhost' };
var document = (function () {
  var cache = new Map();
  function stub(path) {
    if (cache.has(path)) return cache.get(path);
    var target = function () {};
    var p = new Proxy(target, {
      get: function (t, key) {
        if (key === Symbol.toPrimitive) return function () { return ''; };
        if (typeof key === 'symbol') return undefined;
        if (key === 'length') return 0;
        if (key === 'nodeType') return 9;
        if (key === 'readyState') return 'loading';
        if (key === 'then') return undefined;
        return stub(path + '.' + key);
      },
      set: function () { return true; },
      apply: function () { return stub(path + '()'); },
      construct: function () { return stub(path + ' new'); },
    });
    cache.set(path, p);
    return p;
  }
  return stub('document');
})();
