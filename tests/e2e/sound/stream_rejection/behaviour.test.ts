// A streaming handler that rejects: the transport does not await it, so its
// rejection is caught on the returned promise and becomes the ERROR answer,
// then one error metric; the process goes on (Node ends a process on an
// unhandled rejection, so the transport runs in a process of its own).
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { execFile } from 'node:child_process'
import { fileURLToPath } from 'node:url'
import { promisify } from 'node:util'

const script = `
import createTransport from './nostr_transport.js'
const handle = createTransport({ WatchNotes: async () => { throw new Error('feed down') } }, {
    NostrGuestAuthGuard: async () => ({}),
    metricsCallback: (m) => console.log('metric', JSON.stringify(m.map((x) => x.error))),
    logger: { log: () => {}, error: (e) => console.log('logged', e) },
})
await handle({ rpcName: 'WatchNotes', body: { text: 'x' } }, (a) => console.log('answer', JSON.stringify(a)), '0', 0)
await new Promise((resolve) => setTimeout(resolve, 50))
console.log('still running')
`

test('the rejection is the ERROR answer and the process lives', async () => {
    const here = fileURLToPath(new URL('.', import.meta.url))
    const { stdout, stderr } = await promisify(execFile)(process.execPath, ['--input-type=module', '-e', script], { cwd: here })
    assert.equal(stdout, [
        'logged feed down',
        'answer {"status":"ERROR","reason":"feed down","code":"internal"}',
        'metric ["feed down"]',
        'still running',
        '',
    ].join('\n'))
    assert.equal(stderr, '')
})
