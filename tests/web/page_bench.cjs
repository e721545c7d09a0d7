// How long the page takes to make a material, side by side with the native
// paver-render in one run: the page without cross-origin isolation (one
// thread), with it on 1 and 2 threads, and the native program on 1 and 2;
// the median of ROUNDS each, the page's time as it shows it (from Make
// files to the files in hand).
//
// Usage: node tests/web/page_bench.cjs SITE PAVER_RENDER [ROUNDS] [QUERY]
// (scripts/bench-web-page runs it.)
'use strict';

const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { LaunchChromium, Serve } = require('./browser.cjs');

const [SiteGiven, PaverRenderGiven, RoundsText = '5', Query = '?seed=7&size=2048x2048&tile-color=b5651d&material=glb'] = process.argv.slice(2);
// Absolute, as the native program runs in a folder of its own.
const [Site, PaverRender] = [SiteGiven, PaverRenderGiven].map(Given => path.resolve(Given));
const Rounds = Number(RoundsText);

const Median = Values => [...Values].sort((A, B) => A - B)[Math.floor(Values.length / 2)];

async function PageSeconds(Browser, Address, Threads) {
    const Page = await Browser.newPage();
    // The page renders on as many threads as the browser says it has cores.
    if (Threads)
        await Page.evaluateOnNewDocument(Count => Object.defineProperty(Navigator.prototype, 'hardwareConcurrency', { get: () => Count }), Threads);
    await Page.goto(Address + Query);
    await Page.waitForFunction(() => document.getElementById('preview').dataset.shown === 'yes', { timeout: 120000 });
    const Times = [];
    for (let Round = 0; Round < Rounds; ++Round) {
        await Page.click('#make');
        await Page.waitForFunction(() => document.getElementById('cancel').disabled && document.getElementById('status').dataset.seconds,
            { timeout: 300000 });
        Times.push(Number(await Page.$eval('#status', Element => Element.dataset.seconds)));
        await Page.$eval('#status', Element => { delete Element.dataset.seconds; });
    }
    const Line = await Page.$eval('#command', Element => Element.value);
    await Page.close();
    return { seconds: Median(Times), line: Line };
}

function NativeSeconds(Line, Threads) {
    const Folder = fs.mkdtempSync(path.join(os.tmpdir(), 'paver-page-bench-'));
    const Times = [];
    try {
        for (let Round = 0; Round < Rounds; ++Round) {
            const Start = process.hrtime.bigint();
            execFileSync(PaverRender, [...Line.split(' ').slice(1), '-j', String(Threads)], { cwd: Folder, stdio: 'ignore' });
            Times.push(Number(process.hrtime.bigint() - Start) / 1e9);
        }
    } finally {
        fs.rmSync(Folder, { recursive: true, force: true });
    }
    return Median(Times);
}

async function Main() {
    const Browser = await LaunchChromium();
    const Servers = [];
    try {
        const Plain = await Serve(Site, false);
        const Isolated = await Serve(Site, true);
        Servers.push(Plain.child, Isolated.child);
        const Rows = [];
        const One = await PageSeconds(Browser, Plain.address, 0);
        Rows.push(['page, not isolated (1 thread)', One.seconds]);
        for (const Threads of [1, 2])
            Rows.push([`page, isolated, ${Threads} thread${Threads > 1 ? 's' : ''}`, (await PageSeconds(Browser, Isolated.address, Threads)).seconds]);
        for (const Threads of [1, 2])
            Rows.push([`native paver-render -j ${Threads}`, NativeSeconds(One.line, Threads)]);
        console.log(`${One.line}: median of ${Rounds}`);
        for (const [What, Seconds] of Rows)
            console.log(`  ${What.padEnd(34)} ${Seconds.toFixed(3)} s`);
    } finally {
        await Browser.close();
        for (const Child of Servers)
            Child.kill();
    }
}

Main().catch(Problem => {
    console.error(Problem.stack || Problem);
    process.exit(1);
});
