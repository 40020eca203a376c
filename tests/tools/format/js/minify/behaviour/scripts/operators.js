// Operators: optional chaining, nullish, logical assignment, exponent, spread, destructuring, numbers.
const o = { a: { b: null, f() { return this === o.a; } }, arr: [1, 2] };
console.log(o?.a?.b?.c, o.x?.y.z, o.a.f?.(), o.nope?.(), (o?.a).b, o.arr?.[1], o.a?.["b"] ?? 'dflt');
let x = null, y = 0, z = 1;
x ??= 5; y ||= 6; z &&= 7;
console.log(x, y, z, 0 ?? 1, null ?? undefined ?? 2, (null || 0) ?? 3, 2 ** 3 ** 2, (-2) ** 2);
const { a: { b = 'def' } = {}, arr: [first, ...rest], ...others } = { ...o, extra: true };
const [p = 1, , q = p + 1] = [undefined, 9];
console.log(b, first, rest, Object.keys(others), p, q);
function params(a, { k = 2, ...more } = {}, [m] = [3], ...tail) { return [a, k, more, m, tail]; }
console.log(params(1), params(1, { k: 5, j: 6 }, [7], 8, 9), Math.max(...[1, 5, 3], ...new Set([9])));
console.log(1_000_000, 0x1F, 0o17, 0b101, 1e21, 1e-7, .5, 5., 0.1 + 0.2, 2 ** 53 + 1, -0 === 0, Object.is(-0, 0 * -1));
console.log(123n * 4n, 2n ** 64n, typeof 1n, 0xFFn, BigInt.asIntN(8, 255n));
console.log(1 - -1, 1 + +'2', - -3, +!0, !!'', void 0, typeof undefined, typeof null, 'a' + 1 + 2, 1 + 2 + 'a');
let i = 0; const seq = (i++, i++, i);
console.log(seq, i++ + ++i, i-- - --i, i, [1, 2, 3].at(-1), 7 % -3, -7 % 3, 2 << 3 >>> 1, ~5 & 3 | 8 ^ 1);
console.log('in' in { in: 1 }, delete o.arr, 'arr' in o, [] instanceof Array, typeof typeof 1);
