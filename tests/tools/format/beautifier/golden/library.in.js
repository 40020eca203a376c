/**
 * A small event emitter and helpers, written the way browser libraries are.
 */
(function (root, factory) {
  if (typeof define === 'function' && define.amd) {
    define([], factory);
  } else if (typeof module === 'object' && module.exports) {
    module.exports = factory();
  } else {
    root.Emitter = factory();
  }
}(this, function () {
  'use strict';

  var hasOwn = Object.prototype.hasOwnProperty,
      slice = Array.prototype.slice;

  function Emitter() {
    this._events = {};
  }

  Emitter.prototype.on = function (name, fn, context) {
    var list = this._events[name] || (this._events[name] = []);
    list.push({ fn: fn, context: context || this });
    return this;
  };

  Emitter.prototype.emit = function (name) {
    var args = slice.call(arguments, 1), list = this._events[name], i;
    if (!list) return false;
    for (i = 0; i < list.length; i++) {
      list[i].fn.apply(list[i].context, args);
    }
    return true;
  };

  // Removes one listener, or all of a name.
  Emitter.prototype.off = function (name, fn) {
    if (!hasOwn.call(this._events, name)) { return this; }
    if (!fn) { delete this._events[name]; return this; }
    this._events[name] = this._events[name].filter(function (entry) {
      return entry.fn !== fn;
    });
    return this;
  };

  const debounce = (fn, wait = 100) => {
    let timer = null;
    return (...args) => {
      clearTimeout(timer);
      timer = setTimeout(() => fn(...args), wait);
    };
  };

  class Store extends Emitter {
    constructor(state) {
      super();
      this.state = Object.assign({}, state);
    }
    get size() { return Object.keys(this.state).length; }
    async load(url) {
      try {
        const res = await fetch(`${url}?t=${Date.now()}`);
        if (!res.ok) throw new Error('HTTP ' + res.status);
        return await res.json();
      } catch (err) {
        console.error(err);
        return null;
      } finally {
        this.emit('loaded');
      }
    }
  }

  switch (typeof window) {
    case 'undefined':
      break;
    default:
      window.addEventListener('resize', debounce(function () {
        document.body.className = window.innerWidth < 600 ? 'narrow' : 'wide';
      }));
  }

  var matcher = /^(?:#([\w-]+)|(\w+)|\.([\w-]+))$/;
  do {
    matcher.lastIndex = 0;
  } while (false);

  return { Emitter: Emitter, Store: Store, debounce: debounce, matcher: matcher };
}));
