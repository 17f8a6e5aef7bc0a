// The example shop as its developers would serve it: an implementation of
// every method of the generated ServerMethods, auth guards that read the
// credential, and the generated Express server started on a loopback port.
// The handlers record what they were called with, for the tests to check.
import * as Types from './types.js'
import createServer from './express_server.js'
import { serveOnLoopback } from './loopback.js'

export type Call = { rpcName: string, ctx: object, query?: object, params?: object, req?: object }

export const address: Types.ShippingAddress = { name: 'Alice', street: '1 Main St', city: 'Springfield', country: 'US' }

export const product = (id: string): Types.Product => ({
    id, name: 'Dune', price: 9.5, stock: 4, active: true,
    category: Types.Category.CATEGORY_BOOKS,
    tags: ['classic', 'sf'],
    attributes: { author: 'Frank Herbert' },
    availability: { eu: Types.Availability.AVAILABILITY_IN_STOCK },
    discount: { type: Types.Product_discount_type.PERCENT_OFF, percent_off: 10 },
})

export const order = (id: string, customerId: string): Types.Order => ({
    id, customer_id: customerId,
    lines: [{ product_id: 'p1', quantity: 2, unit_price: 9.5 }],
    state: Types.OrderState.ORDER_STATE_PENDING,
    total: 19, address, products: { p1: product('p1') }, backorder: { p1: 1 },
    created_at: 1700000000, gift: false,
})

export const orderRequest: Types.OrderRequest = {
    lines: [{ product_id: 'p1', quantity: 2, unit_price: 9.5 }],
    address,
    payment: { type: Types.OrderRequest_payment_type.CARD_TOKEN, card_token: 'tok_visa' },
}

export const shopMethods = (calls: Call[]): Types.ServerMethods => ({
    ListProducts: async ({ rpcName, ctx, query }) => {
        calls.push({ rpcName, ctx, query })
        return { products: [product('p1')], categories: [Types.Category.CATEGORY_BOOKS], total: 1 }
    },
    GetProduct: async ({ rpcName, ctx, params }) => {
        calls.push({ rpcName, ctx, params })
        // a result that breaks its own type, for the client's checkResult
        if (params.productId === 'broken') return { ...product('broken'), price: 'free' } as unknown as Types.Product
        return product(params.productId)
    },
    CreateProduct: async ({ rpcName, ctx, req }) => {
        calls.push({ rpcName, ctx, req })
        return req
    },
    UpdateStock: async ({ rpcName, ctx, params, req }) => {
        calls.push({ rpcName, ctx, params, req })
        return { ...product(params.productId), stock: req.quantity }
    },
    DeleteProduct: async ({ rpcName, ctx, params }) => {
        calls.push({ rpcName, ctx, params })
    },
    ListOrders: async ({ rpcName, ctx, query }) => {
        calls.push({ rpcName, ctx, query })
        return { orders: [order('o1', 'alice')], total: 1 }
    },
    PlaceOrder: async ({ rpcName, ctx, req }) => {
        calls.push({ rpcName, ctx, req })
        return { ...order('o-new', ctx.customer_id), lines: req.lines, address: req.address }
    },
    GetOrder: async ({ rpcName, ctx, params }) => {
        calls.push({ rpcName, ctx, params })
        if (params.orderId === 'missing') throw new Error('order missing not found')
        return order(params.orderId, ctx.customer_id)
    },
    CancelOrder: async ({ rpcName, ctx, query, params }) => {
        calls.push({ rpcName, ctx, query, params })
        return { ...order(params.orderId, ctx.customer_id), state: Types.OrderState.ORDER_STATE_CANCELLED, note: query.reason }
    },
    // Streamed over Nostr only: three events, then the end as an error.
    WatchOrder: async ({ rpcName, ctx, req, cb }) => {
        calls.push({ rpcName, ctx, req })
        const states = [Types.OrderState.ORDER_STATE_PAID, Types.OrderState.ORDER_STATE_SHIPPED, Types.OrderState.ORDER_STATE_CANCELLED]
        let event: Types.OrderEvent = { order_id: req.order_id, state: Types.OrderState.ORDER_STATE_PENDING, at: 0 }
        for (const [i, state] of states.entries()) {
            await new Promise((resolve) => setImmediate(resolve))
            event = { order_id: req.order_id, state, at: i + 1 }
            cb(event, null)
        }
        cb(event, new Error('watch ended'))
    },
})

// The credential travels in the authorization header as "<role> <id>".
const signedIn = (header: string | undefined, role: string): string => {
    const [r, id] = (header ?? '').split(' ')
    if (r !== role || !id) throw new Error('not signed in')
    return id
}

export const shopGuards = {
    AdminAuthGuard: async (header?: string): Promise<Types.AdminContext> =>
        ({ admin_id: signedIn(header, 'admin'), role: 'owner' }),
    CustomerAuthGuard: async (header?: string): Promise<Types.CustomerContext> => {
        const id = signedIn(header, 'customer')
        return { customer_id: id, email: `${id}@example.com` }
    },
    GuestAuthGuard: async (): Promise<Types.GuestContext> => ({}),
}

export const startShop = async (staticFiles?: string) => {
    const calls: Call[] = []
    const metrics: Types.RequestMetric[] = []
    const errors: unknown[] = []
    const server = createServer(shopMethods(calls), {
        ...shopGuards,
        metricsCallback: (m) => metrics.push(...m),
        logger: { log: () => {}, error: (e) => errors.push(e) },
        staticFiles,
    })
    return { ...await serveOnLoopback(server), calls, metrics, errors }
}
