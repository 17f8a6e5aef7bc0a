// A streaming handler that rejects: the Nostr transport does not await it, so
// the rejection escapes the handler's try/catch. No answer is sent and, unless
// the process handles it, Node ends the process.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { execFile } from 'node:child_process'
import { promisify } from 'node:util'

const script = `
import createTransport from './nostr_transport.js'
const handle = createTransport({ WatchNotes: async () => { throw new Error('feed down') } }, {
    NostrGuestAuthGuard: async () => ({}),
    metricsCallback: (m) => console.log('metric', JSON.stringify(m.map((x) => x.error))),
    logger: { log: () => {}, error: (e) => console.log('logged', e) },
})
await handle({ rpcName: 'WatchNotes', body: { text: 'x' } }, (a) => console.log('answer', JSON.stringify(a)), '0', 0)
console.log('handled')
`

test('the rejection is unhandled and ends the process', async () => {
    const run = promisify(execFile)(process.execPath, ['--input-type=module', '-e', script], { cwd: import.meta.dirname })
    await assert.rejects(run, (e: { code: number, stdout: string, stderr: string }) => {
        assert.equal(e.code, 1)
        assert.equal(e.stdout, 'handled\n')
        assert.match(e.stderr, /Error: feed down/)
        return true
    })
})
