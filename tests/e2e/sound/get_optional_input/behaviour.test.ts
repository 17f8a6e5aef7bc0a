// A GET call carries no body: the handler of a get method whose input fields
// are all optional gets the empty input, from the client and from a bare GET.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import createServer from './express_server.js'
import createClient from './http_client.js'
import { serveOnLoopback } from './loopback.js'

test('a get method with an all-optional input works without a body', async () => {
    const inputs: unknown[] = []
    const server = await serveOnLoopback(createServer({
        Find: async ({ req }) => { inputs.push(req); return { names: ['a'] } },
    }, {
        GuestAuthGuard: async () => ({}),
        metricsCallback: () => {}, logger: { log: () => {}, error: () => {} },
    }))
    try {
        const client = createClient({
            baseUrl: server.baseUrl, retrieveGuestAuth: async () => 'guest',
            encryptCallback: async (v) => v, decryptCallback: async (v) => v, deviceId: 'e2e',
        })
        assert.deepEqual(await client.Find({}), { status: 'OK', names: ['a'] })
        const bare = await fetch(server.baseUrl + '/find')
        assert.deepEqual(await bare.json(), { status: 'OK', names: ['a'] })
        assert.deepEqual(inputs, [{}, {}])
    } finally {
        await server.close()
    }
})
