// Renders a request with paver-web as a page would (wasm/paverweb.js): the
// words into the in-memory file system, each file made then read back and
// written into the folder given; prints the exit status. For
// scripts/test-web, which compares the files with the native build's.
// Usage: node --no-experimental-fetch render.js MODULE.js FOLDER WORD...
"use strict";
const fs = require("fs");
const path = require("path");

const [modulePath, folder, ...words] = process.argv.slice(2);
require(path.resolve(modulePath))({ printErr: line => process.stderr.write(line + "\n") }).then(async paver => {
    paver.FS.mkdir("/out");
    paver.FS.chdir("/out");
    let steps = 0;
    const status = await paver.render(words, () => { ++steps; });
    if (status === 0 && steps === 0)
        throw new Error("the render told no progress");
    fs.mkdirSync(folder, { recursive: true });
    for (const name of paver.FS.readdir("/out").filter(name => name !== "." && name !== ".."))
        fs.writeFileSync(path.join(folder, name), paver.FS.readFile(name));
    console.log(status);
    process.exit(0);
});
