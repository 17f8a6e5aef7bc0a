// Route /pairs/:id2/:id: the clients replace the first ":id" they find, which
// is the beginning of ":id2", so both values reach the wrong parameter.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import createServer from './express_server.js'
import createClient from './http_client.js'
import { serveOnLoopback } from './loopback.js'

test('":id" is replaced inside ":id2"', async () => {
    const server = await serveOnLoopback(createServer({ GetPair: async ({ params }) => ({ id: params.id, id2: params.id2 }) }, {
        GuestAuthGuard: async () => ({}), metricsCallback: () => {}, logger: { log: () => {}, error: () => {} },
    }))
    try {
        const client = createClient({
            baseUrl: server.baseUrl, retrieveGuestAuth: async () => 'guest',
            encryptCallback: async (v) => v, decryptCallback: async (v) => v, deviceId: 'e2e',
        })
        assert.deepEqual(await client.GetPair({ id: 'A', id2: 'B' }), { status: 'OK', id: ':id', id2: 'A2' })
    } finally {
        server.close()
    }
})
