// A new project's own code beside the generated files of the example shop:
// the Express server built (not started), and the Nostr client wired to the
// Nostr transport in memory for one call.
import * as Types from './types.js'
import createServer from './express_server.js'
import createTransport, { type NostrRequest } from './nostr_transport.js'
import createNostrClient from './nostr_client.js'
import createClient from './http_client.js'

const methods: Types.ServerMethods = {
    ListProducts: async ({ query }) => ({ products: [], categories: [], total: Number(query.limit ?? 0) }),
}

createServer(methods, {
    AdminAuthGuard: async () => ({ admin_id: 'ada', role: 'owner' }),
    CustomerAuthGuard: async () => ({ customer_id: 'alice', email: 'alice@example.com' }),
    GuestAuthGuard: async () => ({}),
    metricsCallback: () => {},
    allowNotImplementedMethods: true,
})

createClient({
    baseUrl: 'http://127.0.0.1:8080',
    retrieveAdminAuth: async () => null,
    retrieveCustomerAuth: async () => null,
    retrieveGuestAuth: async () => 'guest',
    encryptCallback: async (plain) => plain,
    decryptCallback: async (encrypted) => encrypted,
    deviceId: 'app',
})

const handle = createTransport(methods, {
    NostrCustomerAuthGuard: async (_, identifier) => ({ customer_id: identifier ?? '', email: '' }),
    NostrGuestAuthGuard: async () => ({}),
    metricsCallback: () => {},
})
const send = (_: string, message: NostrRequest) => new Promise<any>((resolve) => {
    void handle(message, resolve, process.hrtime.bigint().toString(), Date.now())
})
const nostr = createNostrClient({
    pubDestination: 'npub1shop',
    retrieveNostrCustomerAuth: async () => 'alice',
    retrieveNostrGuestAuth: async () => 'guest',
}, send, () => {})

const listed = await nostr.ListProducts({ limit: '3' })
if (listed.status !== 'OK' || listed.total !== 3) throw new Error(`unexpected answer ${JSON.stringify(listed)}`)
console.log('listed over Nostr:', listed.total)
