! function(e, t) {
  "object" == typeof exports && "undefined" != typeof module ? module.exports = t() : "function" == typeof define && define.amd ? define(t) : (e = e || self).Tiny = t()
}(this, function() {
  "use strict";
  var e = function(e, t) {
      for (var n = 0, r = e.length; n < r; n++)
        if (t(e[n], n)) return n;
      return -1
    },
    t = {
      version: "1.0.0",
      find: e,
      each: function(e, t) {
        for (var n in e) Object.prototype.hasOwnProperty.call(e, n) && t(e[n], n)
      },
      clamp: function(e, t, n) {
        return e < t ? t : e > n ? n : e
      }
    };

  function n(e) {
    if (!(this instanceof n)) return new n(e);
    this.items = e || []
  }
  return n.prototype.map = function(e) {
    return new n(this.items.map(e))
  }, n.prototype.first = function() {
    return this.items.length ? this.items[0] : void 0
  }, t.List = n, t
});