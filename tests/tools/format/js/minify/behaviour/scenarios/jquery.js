// jQuery needs a DOM to start; without one its factory is exported and refuses politely.
console.log(typeof this.jQuery, typeof this.module);
