// Preloaded (node --import) into a run of the e2e tests: every answer of a
// generated server of the process (its answers' locals carry the start stamp)
// is appended to the file $OPENAPI_RECORD as one JSON line with its request
// as Express parsed it (method, URL, query, body) and the test file that ran.
import fs from 'node:fs'
import http from 'node:http'

const file = process.env.OPENAPI_RECORD
const end = http.ServerResponse.prototype.end
http.ServerResponse.prototype.end = function (chunk, ...rest) {
    const req = this.req
    if (file && req && this.locals?.apikitStart !== undefined) {
        const text = typeof chunk === 'string' || Buffer.isBuffer(chunk) ? chunk.toString() : ''
        fs.appendFileSync(file, JSON.stringify({
            test: process.argv[1], method: req.method.toLowerCase(), url: req.originalUrl ?? req.url,
            query: req.query, body: req.body, status: this.statusCode,
            json: String(this.getHeader('content-type') ?? '').startsWith('application/json'), answer: text,
        }) + '\n')
    }
    return end.call(this, chunk, ...rest)
}
