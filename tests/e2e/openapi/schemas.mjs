// The schemas of an openapi.json compiled with ajv (JSON Schema 2020-12,
// strict), and requests and answers checked against an operation.
import { Ajv2020 } from 'ajv/dist/2020.js'
import addFormats from 'ajv-formats'

const httpMethods = ['get', 'put', 'post', 'delete', 'options', 'head', 'patch', 'trace']

// A reference to the schema at a JSON pointer (a list of keys) of the
// document added as id.
export const schemaRef = (id, keys) =>
    `${id}#/${keys.map((k) => encodeURIComponent(String(k).replaceAll('~', '~0').replaceAll('/', '~1'))).join('/')}`

// One ajv instance for many documents: their OpenAPI members are known
// keywords (annotations), the schemas below them are compiled on use.
// strictTypes off: a query's schema names its items without requiring an
// object, as the batch checks them. date-time is checked (RFC 3339, by
// ajv-formats); the integer formats are annotations, their ranges are the
// schemas' minimum and maximum.
export function newAjv() {
    const ajv = new Ajv2020({ strict: true, strictTypes: false, inlineRefs: false, code: { optimize: false } })
    addFormats(ajv, ['date-time'])
    for (const format of ['int32', 'uint32', 'int64', 'uint64']) ajv.addFormat(format, true)
    ajv.addVocabulary(['openapi', 'info', 'servers', 'paths', 'components'])
    return ajv
}

let documents = 0

// Adds a document; returns its id for schemaRef.
export function addDocument(ajv, doc) {
    const id = `https://apikit.invalid/${++documents}/openapi.json`
    ajv.addSchema(doc, id)
    return id
}

// The pointer (a list of keys) of a local $ref.
const refKeys = (ref) => ref.slice(2).split('/').map((k) => k.replaceAll('~1', '/').replaceAll('~0', '~'))

// Every operation: its path, HTTP method, the object, and the pointers of
// its request body schema (when it has one), of its 200 answer's schema
// and of every answer's schema by HTTP status (through a $ref to
// components.responses).
export function operations(doc) {
    const out = []
    for (const [path, item] of Object.entries(doc.paths ?? {})) {
        for (const method of httpMethods) {
            const operation = item[method]
            if (!operation) continue
            const at = ['paths', path, method]
            const pointers = []
            const body = operation.requestBody ? [...at, 'requestBody', 'content', 'application/json', 'schema'] : null
            if (body) pointers.push(body)
            const answers = {}
            for (const [status, response] of Object.entries(operation.responses)) {
                const place = response.$ref ? refKeys(response.$ref) : [...at, 'responses', status]
                answers[status] = [...place, 'content', 'application/json', 'schema']
                pointers.push(answers[status])
            }
            out.push({ path, method, operation, at, pointers, body, answer: answers['200'], answers })
        }
    }
    return out
}

// The operation that serves a request, as OpenAPI matches paths (and the
// generated server registers its routes): the path's segments, each
// "{name}" one segment of any text (Express decodes it); of several
// templates that match, the one with a literal at the first place where
// another has a "{name}".
export function findOperation(ops, method, urlPath) {
    const segments = urlPath.replace(/\/$/, '').split('/')
    let best = null
    for (const op of ops) {
        if (op.method !== method) continue
        const template = op.path.split('/')
        if (template.length !== segments.length) continue
        const params = {}
        let match = true
        for (let i = 0; i < template.length; i++) {
            const m = /^\{(.*)\}$/.exec(template[i])
            if (m) params[m[1]] = decodeURIComponent(segments[i])
            else if (decodeURIComponent(segments[i]) !== template[i]) match = false
            if (!match || (m && segments[i] === '')) {
                match = false
                break
            }
        }
        if (match && (!best || moreConcrete(template, best.op.path.split('/')))) best = { op, params }
    }
    return best
}

const isTemplated = (segment) => /^\{.*\}$/.test(segment)

// Whether template a has a literal at the first place where b and a differ
// in kind.
function moreConcrete(a, b) {
    for (let i = 0; i < a.length; i++) {
        if (isTemplated(a[i]) !== isTemplated(b[i])) return !isTemplated(a[i])
    }
    return false
}

// The errors of a request against its operation, [] when it passes: the
// route parameters, the query items (each present one against its schema)
// and the body.
export function requestErrors(ajv, id, op, { params, query, body }) {
    const errors = []
    for (const [i, p] of (op.operation.parameters ?? []).entries()) {
        const value = p.in === 'path' ? params?.[p.name] : query?.[p.name]
        if (value === undefined) {
            if (p.required) errors.push(`${p.in} ${p.name} is missing`)
            continue
        }
        const check = ajv.getSchema(schemaRef(id, [...op.at, 'parameters', i, 'schema']))
        if (!check(value)) errors.push(`${p.in} ${p.name}: ${ajv.errorsText(check.errors)}`)
    }
    if (op.body) {
        const check = ajv.getSchema(schemaRef(id, op.body))
        if (body === undefined) errors.push('no body')
        else if (!check(body)) errors.push(`body: ${ajv.errorsText(check.errors)}`)
    }
    return errors
}

// The errors of an answer against the operation's answer of its HTTP
// status, [] when it passes.
export function answerErrors(ajv, id, op, answer, status = 200) {
    const pointer = op.answers[String(status)]
    if (!pointer) return [`HTTP ${status} is no answer of the operation`]
    const check = ajv.getSchema(schemaRef(id, pointer))
    return check(answer) ? [] : [`answer (HTTP ${status}): ${ajv.errorsText(check.errors)}`]
}

// The codes of ERROR answers and their HTTP statuses under http_status.
export const codeStatus = {
    invalid_argument: 400, unauthenticated: 401, permission_denied: 403, not_found: 404, already_exists: 409,
    failed_precondition: 412, resource_exhausted: 429, unimplemented: 501, unavailable: 503, internal: 500,
}

// The errors of an ERROR answer against the document's error schema, []
// when it passes.
export function errorAnswerErrors(ajv, id, answer) {
    const check = ajv.getSchema(schemaRef(id, ['components', 'schemas', 'ResultError']))
    return check(answer) ? [] : [`ERROR answer ${JSON.stringify(answer)}: ${ajv.errorsText(check.errors)}`]
}

// The ERROR answers of an answer: itself, or a batch's ERROR entries.
export const errorAnswersOf = (answer) => answer?.status === 'ERROR' ? [answer]
    : Array.isArray(answer?.responses) ? answer.responses.filter((r) => r?.status === 'ERROR') : []
