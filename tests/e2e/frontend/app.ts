// A browser project's use of the example's clients, generated with
// ts_enums=const: type-checked with tsconfig.browser.json (no Node types,
// erasableSyntaxOnly, exactOptionalPropertyTypes), never run.
import createClient from './http_client.js'
import createNostrClient from './nostr_client.js'
import * as Types from './types.js'

const api = createClient({
    baseUrl: '/api',
    retrieveAdminAuth: async () => 'admin',
    retrieveCustomerAuth: async () => 'customer',
    retrieveGuestAuth: async () => 'guest',
    encryptCallback: async (plain) => plain,
    decryptCallback: async (encrypted) => encrypted,
    deviceId: 'web',
})

export const browse = async (category?: Types.Category): Promise<Types.Product[]> => {
    // An optional query item may be given as undefined: the client drops it.
    const list = await api.ListProducts({ category, limit: undefined })
    return list.status === 'OK' ? list.products : []
}

// Enum members are values, the enum's name the union of its values.
export const books: Types.Category = Types.Category.CATEGORY_BOOKS
export const card: Types.OrderRequest_payment = { type: Types.OrderRequest_payment_type.CARD_TOKEN, card_token: 'tok' }
export const cash: Types.OrderRequest_payment = { type: 'cash_on_delivery', cash_on_delivery: true }

const nostr = createNostrClient({
    pubDestination: 'npub1shop',
    retrieveNostrCustomerAuth: async () => 'alice',
    retrieveNostrGuestAuth: async () => 'guest',
}, async (_to: string, _message: Types.NostrRequest) => ({ status: 'ERROR', reason: 'offline' }), () => { })

export const order = (request: Types.OrderRequest) => nostr.PlaceOrder(request)
