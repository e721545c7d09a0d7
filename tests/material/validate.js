// Validates glTF files with the Khronos glTF Validator and prints each
// report's counts and issues; exits 1 if any file has an error or a
// warning. Usage: node validate.js VALIDATOR_PREFIX FILE...
'use strict';
const fs = require('fs');
const path = require('path');
const validator = require(path.join(path.resolve(process.argv[2]), 'node_modules', 'gltf-validator'));

async function validate(file) {
    const report = await validator.validateBytes(new Uint8Array(fs.readFileSync(file)), {
        uri: path.basename(file),
        maxIssues: 0,
        externalResourceFunction: (uri) => fs.promises.readFile(path.resolve(path.dirname(file), decodeURIComponent(uri))),
    });
    const issues = report.issues;
    console.log(`${file}: ${issues.numErrors} errors, ${issues.numWarnings} warnings, ${issues.numInfos} infos, ${issues.numHints} hints`);
    for (const message of issues.messages)
        console.log(`  severity ${message.severity} ${message.code} at ${message.pointer || message.offset || ''}: ${message.message}`);
    return issues.numErrors === 0 && issues.numWarnings === 0;
}

(async () => {
    let clean = true;
    for (const file of process.argv.slice(3))
        clean = (await validate(file)) && clean;
    process.exit(clean ? 0 : 1);
})().catch((error) => {
    console.error(error);
    process.exit(1);
});
