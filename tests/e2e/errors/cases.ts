// What the raw requests (errors.test.ts) and the generated clients
// (clients.test.ts) share: the codes and their HTTP statuses, the handler of
// Act and the guard, a valid order and the table of refused bodies.
import { ApiError, type ErrorCode } from './express_server.js'
import type * as Types from './types.js'

export const statuses: Record<ErrorCode, number> = {
    invalid_argument: 400, unauthenticated: 401, permission_denied: 403, not_found: 404, already_exists: 409,
    failed_precondition: 412, resource_exhausted: 429, unimplemented: 501, unavailable: 503, internal: 500,
}
export const codes = Object.keys(statuses) as ErrorCode[]

// Act throws what its input names: an ApiError of that code, a subclass of
// ApiError, an ApiError of a code outside the set, a plain Error, a value
// whose prototype cannot be read.
class Gone extends ApiError { constructor() { super('not_found', 'gone for good') } }
export const act = async ({ req }: { req: Types.Action }) => {
    switch (req.code) {
        case 'error': throw new Error(req.reason)
        case 'subclass': throw new Gone()
        case 'hostile': throw new Proxy({ message: req.reason }, { getPrototypeOf: () => { throw new Error('no prototype') } })
        case 'ok': return
        default: throw new ApiError(req.code as ErrorCode, req.reason)
    }
}

// The guard: 'user' passes, 'denied' is refused with an ApiError, anything
// else with a plain Error.
export const guard = async (credential?: string): Promise<Types.UserContext> => {
    if (credential === 'user') return { user_id: 'u1' }
    if (credential === 'denied') throw new ApiError('permission_denied', 'not yours')
    throw new Error('not signed in')
}

// A valid order, and each body below it refused at field with detail; the
// rows marked go are bodies the Go client's types can also write.
export const line = (sku = 'a', qty = 1) => ({ sku, qty })
export const order = () => ({
    id: 'o1', note: 'n', lines: [line()], tags: ['t'], labels: { x: line() }, counts: { a: 1 },
    first: line(), extra: line(), size: 'SIZE_S', pay: { type: 'card', card: '4242' },
})
export const withMember = (member: string, value: unknown) => JSON.stringify({ ...order(), [member]: value })
const without = (member: string) => JSON.stringify({ ...order(), [member]: undefined })
export const notObject = 'object is not an instance of an object or is null'
export const refusedBodies: [body: string, field: string, detail: string, go?: 'go'][] = [
    [withMember('id', 5), 'id', 'is not a string'],
    [without('id'), 'id', 'is not a string'],
    [withMember('note', 5), 'note', 'is not a string'],
    [withMember('note', null), 'note', 'is not a string'],
    [withMember('size', 'SIZE_XL'), 'size', 'is not a valid Size', 'go'],
    [withMember('lines', 'none'), 'lines', 'is not an array'],
    [withMember('lines', [line(), null]), 'lines[1]', notObject],
    [withMember('lines', [line(), line('b', 1.5)]), 'lines[1].qty', 'is not an integer'],
    [withMember('tags', ['t', 2]), 'tags[1]', 'is not a string'],
    [withMember('labels', []), 'labels', 'is not an object or is null'],
    [withMember('labels', { x: line(), y: 5 }), "labels['y']", notObject],
    [withMember('labels', { 'a b': { sku: 1, qty: 1 } }), "labels['a b'].sku", 'is not a string'],
    [withMember('counts', { a: 1, b: 'two' }), "counts['b']", 'is not an integer'],
    [withMember('first', null), 'first', notObject],
    [withMember('first', { sku: 'a' }), 'first.qty', 'is not an integer'],
    [withMember('extra', { sku: 'a', qty: 'x' }), 'extra.qty', 'is not an integer'],
    [withMember('extra', [line()]), 'extra', notObject],
    [withMember('pay', null), 'pay', notObject],
    [withMember('pay', { type: 'cheque' }), 'pay', 'unknown type cheque', 'go'],
    [withMember('pay', { type: 'card', card: 4242 }), 'pay.card', 'is not a string'],
    [withMember('pay', { type: 'card' }), 'pay.card', 'is not a string', 'go'],
    [withMember('pay', { type: 'voucher' }), 'pay.voucher', notObject, 'go'],
    [withMember('pay', { type: 'voucher', voucher: line('v', -0.5) }), 'pay.voucher.qty', 'is not an integer'],
    [withMember('pay', { type: 'voucher', voucher: '@@' }).replace('"@@"', '{"sku":"a","qty":1,"__proto__":{}}'), 'pay.voucher', 'has the key __proto__'],
    ['[]', '(root)', notObject],
    ['{"__proto__":{},' + JSON.stringify(order()).slice(1), '(root)', 'has the key __proto__'],
]

// The validator's message of a refusal at field, the reason of a batch
// entry's answer.
export const message = (field: string, detail: string) => `Order::root.${field === '(root)' ? '' : '.' + field}: ${detail}`
