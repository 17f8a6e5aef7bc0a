// Checks openapi.json documents, all in this one process:
//   - the layout: two blanks per level, as JSON.stringify(doc, null, 2) writes it;
//   - valid OpenAPI 3.1 by @seriousme/openapi-schema-validator;
//   - every schema of components and of every operation compiles with ajv
//     (JSON Schema 2020-12, strict), and every $ref resolves;
//   - every route parameter of a path is a required path parameter of each
//     of its operations, and operationIds are unique.
//   node documents.mjs FILE...
import fs from 'node:fs'
import { Validator } from '@seriousme/openapi-schema-validator'
import { addDocument, newAjv, operations, schemaRef } from './schemas.mjs'

const validator = new Validator()
const ajv = newAjv()
let failed = 0
const fail = (file, what) => {
    failed++
    console.error(`${file}: ${what}`)
}

for (const file of process.argv.slice(2)) {
    const text = fs.readFileSync(file, 'utf8')
    const doc = JSON.parse(text)
    if (JSON.stringify(doc, null, 2) + '\n' !== text) fail(file, 'not laid out as JSON.stringify(doc, null, 2)')
    const result = await validator.validate(doc)
    if (!result.valid) fail(file, `not valid OpenAPI: ${JSON.stringify(result.errors).slice(0, 2000)}`)
    if (doc.openapi !== '3.1.0') fail(file, `openapi is ${doc.openapi}`)
    try {
        const id = addDocument(ajv, doc)
        for (const name of Object.keys(doc.components.schemas)) ajv.getSchema(schemaRef(id, ['components', 'schemas', name]))
        const ids = new Set()
        for (const op of operations(doc)) {
            if (ids.has(op.operation.operationId)) fail(file, `operationId ${op.operation.operationId} twice`)
            ids.add(op.operation.operationId)
            for (const p of op.pointers) ajv.getSchema(schemaRef(id, p))
            const names = [...op.path.matchAll(/\{([^}]*)\}/g)].map((m) => m[1])
            const declared = (op.operation.parameters ?? []).filter((p) => p.in === 'path' && p.required === true)
            if (JSON.stringify([...new Set(names)].sort()) !== JSON.stringify(declared.map((p) => p.name)))
                fail(file, `${op.method} ${op.path}: path parameters ${JSON.stringify(declared)}`)
        }
    } catch (e) {
        fail(file, `a schema does not compile: ${e.message}`)
    }
}
console.log(`${process.argv.length - 2} documents checked, ${failed} failures`)
process.exit(failed ? 1 : 0)
