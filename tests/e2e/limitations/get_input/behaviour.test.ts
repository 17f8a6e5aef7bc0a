// A "get" method with an input field: the HTTP client never sends the body,
// so the server's validation of it fails and the handler is never reached.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import createServer from './express_server.js'
import createClient from './http_client.js'
import { serveOnLoopback } from './loopback.js'

test('the input of a get method never arrives', async () => {
    const seen: object[] = []
    const errors: unknown[] = []
    const server = await serveOnLoopback(createServer({ Find: async ({ req }) => { seen.push(req); return { hits: 1 } } }, {
        GuestAuthGuard: async () => ({}), metricsCallback: () => {}, logger: { log: () => {}, error: (e) => errors.push(e) },
    }))
    try {
        const client = createClient({
            baseUrl: server.baseUrl, retrieveGuestAuth: async () => 'guest',
            encryptCallback: async (v) => v, decryptCallback: async (v) => v, deviceId: 'e2e',
        })
        assert.deepEqual(await client.Find({ text: 'dune' }), { status: 'ERROR', reason: 'invalid request body' })
        assert.deepEqual(seen, [])
        assert.deepEqual(errors, ['SearchRequest::root..text: is not a string'])
    } finally {
        server.close()
    }
})
