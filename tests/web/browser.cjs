// What the page's test and benchmark share: the site served by
// scripts/serve_web.py on a free port, and Debian's headless Chromium.
'use strict';

const { spawn } = require('node:child_process');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const Server = path.join(__dirname, '..', '..', 'scripts', 'serve_web.py');

// Serves Site, with the cross-origin isolation headers where Isolated;
// resolves to { child, address } once it listens.
function Serve(Site, Isolated) {
    const Child = spawn('python3', [Server, Site, '--port', '0', ...(Isolated ? [] : ['--no-isolation'])], { stdio: ['ignore', 'pipe', 'inherit'] });
    return new Promise((Resolve, Reject) => {
        let Text = '';
        Child.stdout.on('data', Chunk => {
            Text += Chunk;
            const Address = /http:\/\/127\.0\.0\.1:\d+\//.exec(Text);
            if (Address)
                Resolve({ child: Child, address: Address[0] });
        });
        Child.on('exit', Status => Reject(new Error(`serve_web.py ended with status ${Status}`)));
    });
}

function LaunchChromium() {
    return puppeteer.launch({
        executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
        headless: true,
        // WebGL on the processor: CI has no GPU. Root runs Chromium only
        // without its sandbox.
        args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])],
    });
}

module.exports = { Serve, LaunchChromium };
