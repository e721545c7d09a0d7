// The page in Debian's headless Chromium, served by scripts/serve_web.py
// with and without cross-origin isolation: the files it downloads are byte
// for byte those of the native paver-render run with the command line the
// page gives to copy; its preview is the model of docs/preview.md lighting
// the native maps, and moves with the light; Cancel ends a large render;
// every control has an accessible name.
//
// Usage: node tests/web/page_test.cjs SITE PAVER_RENDER
//   SITE          the built page's folder (build-web/site)
//   PAVER_RENDER  the native paver-render
// with puppeteer-core on NODE_PATH and CHROMIUM naming the browser.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { LaunchChromium, Serve } = require('./browser.cjs');

if (process.argv.length !== 4) {
    console.error('usage: node tests/web/page_test.cjs SITE PAVER_RENDER');
    process.exit(2);
}
// Absolute, as the native program runs in folders of its own.
const [Site, PaverRender] = process.argv.slice(2).map(Given => path.resolve(Given));
const Scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'paver-page-test-'));
process.on('exit', () => fs.rmSync(Scratch, { recursive: true, force: true }));

// A render of the page never takes this long here: a wait beyond it is a
// hang, not a slow machine.
const Patience = 120000;

function Native(Words, Folder) {
    fs.mkdirSync(Folder, { recursive: true });
    execFileSync(PaverRender, Words, { cwd: Folder, stdio: ['ignore', 'ignore', 'inherit'] });
    return Object.fromEntries(fs.readdirSync(Folder).map(Name => [Name, fs.readFileSync(path.join(Folder, Name))]));
}

// Debian's unzip, a client of the page's own zip writer, reads the archive.
function Unzipped(Archive, Folder) {
    fs.mkdirSync(Folder, { recursive: true });
    execFileSync('unzip', ['-q', Archive, '-d', Folder]);
    return Object.fromEntries(fs.readdirSync(Folder).map(Name => [Name, fs.readFileSync(path.join(Folder, Name))]));
}

async function WaitForFile(File) {
    const Until = Date.now() + Patience;
    while (!fs.existsSync(File) || fs.existsSync(`${File}.crdownload`)) {
        if (Date.now() > Until)
            throw new Error(`${path.basename(File)} was not downloaded`);
        await new Promise(Resolve => setTimeout(Resolve, 50));
    }
}

async function NewPage(Browser, Downloads) {
    const Page = await Browser.newPage();
    await Page.setViewport({ width: 1200, height: 1000, deviceScaleFactor: 1 });
    const Session = await Page.createCDPSession();
    await Session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: Downloads });
    Page.on('pageerror', Problem => console.error(`the page: ${Problem.message}`));
    // Bytes cross from the page as base64, far quicker than an array.
    await Page.evaluateOnNewDocument(() => {
        self.Base64Of = Bytes => {
            let Text = '';
            for (let I = 0; I < Bytes.length; I += 0x8000)
                Text += String.fromCharCode(...Bytes.subarray(I, I + 0x8000));
            return btoa(Text);
        };
    });
    return Page;
}

async function Open(Page, Address, Query) {
    await Page.goto(Address + Query);
    await Page.waitForFunction(() => document.getElementById('preview').dataset.shown === 'yes', { timeout: Patience });
}

async function Make(Page) {
    await Page.click('#make');
    await Page.waitForFunction(() => !document.getElementById('cancel').disabled || document.querySelector('#downloads button'), { timeout: Patience });
    await Page.waitForFunction(() => document.getElementById('cancel').disabled, { timeout: Patience });
    const Status = await Page.$eval('#status', Element => Element.textContent);
    assert.match(Status, /^Made in/, `the page did not make the files: ${Status}`);
}

// Every download the page offers, as its button names it, and the bytes.
async function Downloaded(Page, Downloads) {
    const Buttons = await Page.$$eval('#downloads button', All => All.map(Button => ({ label: Button.textContent, name: Button.title })));
    const Files = {};
    for (const [Index, Button] of Buttons.entries()) {
        await Page.click(`#downloads li:nth-child(${Index + 1}) button`);
        await WaitForFile(path.join(Downloads, Button.name));
        Files[Button.name] = fs.readFileSync(path.join(Downloads, Button.name));
    }
    return { buttons: Buttons.map(Button => Button.label), files: Files };
}

// The page's files against the native ones of the command it gives to copy.
async function CheckFilesAreNative(Page, Downloads, Case) {
    await Make(Page);
    const Line = await Page.$eval('#command', Element => Element.value);
    const Words = Line.split(' ');
    assert.equal(Words[0], 'paver-render');
    const Expected = Native(Words.slice(1), path.join(Scratch, Case, 'native'));
    const { buttons, files } = await Downloaded(Page, Downloads);
    const Got = {};
    for (const [Name, Bytes] of Object.entries(files))
        Object.assign(Got, Name.endsWith('.zip') ? Unzipped(path.join(Downloads, Name), path.join(Scratch, Case, 'zip')) : { [Name]: Bytes });
    assert.deepEqual(Object.keys(Got).sort(), Object.keys(Expected).sort(), `${Case}: the files of ${Line}`);
    for (const Name of Object.keys(Expected))
        assert.ok(Got[Name].equals(Expected[Name]), `${Case}: ${Name} differs from paver-render's (${Line})`);
    return { line: Line, buttons };
}

// The preview's pixels, read back through a 2D canvas.
async function PreviewPixels(Page) {
    const Read = await Page.evaluate(() => {
        const Preview = document.getElementById('preview');
        const Copy = document.createElement('canvas');
        Copy.width = Preview.width;
        Copy.height = Preview.height;
        const Context = Copy.getContext('2d');
        Context.drawImage(Preview, 0, 0);
        return { width: Copy.width, height: Copy.height, rgba: Base64Of(Context.getImageData(0, 0, Copy.width, Copy.height).data) };
    });
    return { ...Read, rgba: Buffer.from(Read.rgba, 'base64') };
}

// docs/preview.md's model, in double, on the native maps decoded by the
// browser's 2D canvas: the lit RGBA bytes under the default light.
async function ModelPixels(Page, Maps) {
    return Buffer.from(await Page.evaluate(async Encoded => {
        const Decoded = async Base64 => {
            const Bytes = Uint8Array.from(atob(Base64), C => C.charCodeAt(0));
            const Image = await createImageBitmap(new Blob([Bytes], { type: 'image/png' }), { colorSpaceConversion: 'none' });
            const Canvas = new OffscreenCanvas(Image.width, Image.height);
            const Context = Canvas.getContext('2d');
            Context.drawImage(Image, 0, 0);
            return Context.getImageData(0, 0, Image.width, Image.height).data;
        };
        const [A, N, R, O] = await Promise.all([Encoded.albedo, Encoded.normal, Encoded.roughness, Encoded.occlusion].map(Decoded));
        const Degrees = Math.PI / 180;
        const L = [Math.cos(45 * Degrees) * Math.cos(135 * Degrees), Math.cos(45 * Degrees) * Math.sin(135 * Degrees), Math.sin(45 * Degrees)];
        const HLength = Math.hypot(L[0], L[1], L[2] + 1);
        const H = [L[0] / HLength, L[1] / HLength, (L[2] + 1) / HLength];
        const Dot = (U, V) => U[0] * V[0] + U[1] * V[1] + U[2] * V[2];
        const Plus = X => Math.max(X, 0);
        const Linear = C => (C <= 0.04045 ? C / 12.92 : ((C + 0.055) / 1.055) ** 2.4);
        const Encode = C => {
            const Clamped = Math.min(Math.max(C, 0), 1);
            return Math.round(255 * (Clamped <= 0.0031308 ? 12.92 * Clamped : 1.055 * Clamped ** (1 / 2.4) - 0.055));
        };
        const LH = Dot(L, H);
        const F = 0.04 + 0.96 * (1 - LH) ** 5;
        const Out = new Uint8Array(A.length);
        for (let I = 0; I < A.length; I += 4) {
            const Raw = [N[I] / 127.5 - 1, N[I + 1] / 127.5 - 1, N[I + 2] / 127.5 - 1];
            const Length = Math.hypot(...Raw);
            const Normal = Raw.map(X => X / Length);
            const Alpha = Math.max((R[I] / 255) ** 2, 0.01);
            const NH = Plus(Dot(Normal, H));
            const D = Alpha ** 2 / (Math.PI * (NH * NH * (Alpha ** 2 - 1) + 1) ** 2);
            const NL = Plus(Dot(Normal, L));
            for (let C = 0; C < 3; ++C)
                Out[I + C] = Encode(Linear(A[I + C] / 255) * (0.25 * (O[I] / 255) + NL) + F * D * NL / (4 * LH * LH));
            Out[I + 3] = 255;
        }
        return Base64Of(Out);
    }, Maps), 'base64');
}

async function CheckPreview(Page, Look) {
    // 10 x 10 tiles on a 400-pixel preview at one device pixel a pixel: 40
    // pixels a tile, as the window's preview has them.
    const Maps = Native(['--tiles', '10x10', '--tile-size', '40', ...Look, '-o', 'albedo.png', '--normal', 'normal.png', '--roughness',
        'roughness.png', '--occlusion', 'occlusion.png'], path.join(Scratch, 'preview-maps'));
    const Encoded = Object.fromEntries(['albedo', 'normal', 'roughness', 'occlusion'].map(Map => [Map, Maps[`${Map}.png`].toString('base64')]));
    const Shown = await PreviewPixels(Page);
    assert.deepEqual([Shown.width, Shown.height], [400, 400]);
    const Model = await ModelPixels(Page, Encoded);
    let Worst = 0;
    let Equal = 0;
    for (let I = 0; I < Model.length; ++I) {
        const Difference = Math.abs(Shown.rgba[I] - Model[I]);
        Worst = Math.max(Worst, Difference);
        Equal += Difference === 0;
    }
    // Single precision on the GPU against double: a level or two apart.
    assert.ok(Worst <= 2, `the preview is ${Worst} levels from the model`);
    assert.ok(Equal / Model.length > 0.9, `only ${(100 * Equal / Model.length).toFixed(1)} % of the preview's channels are the model's`);

    const Box = await (await Page.$('#preview')).boundingBox();
    await Page.mouse.move(Box.x + 200, Box.y + 200);
    await Page.mouse.down();
    await Page.mouse.move(Box.x + 320, Box.y + 260, { steps: 4 });
    await Page.mouse.up();
    const Dragged = await PreviewPixels(Page);
    const Changed = Dragged.rgba.filter((Value, I) => Value !== Shown.rgba[I]).length;
    assert.ok(Changed > Model.length / 4, `a drag changed ${Changed} of the preview's channels`);
    await Page.focus('#preview');
    await Page.keyboard.press('Home');
    assert.ok((await PreviewPixels(Page)).rgba.equals(Shown.rgba), 'Home does not put the light back');
    await Page.keyboard.press('ArrowRight');
    assert.ok(!(await PreviewPixels(Page)).rgba.equals(Shown.rgba), 'an arrow key does not move the light');
}

// Every control of the accessibility tree has a name.
async function CheckNames(Page, Expected) {
    const Tree = await Page.accessibility.snapshot({ interestingOnly: false });
    const Controls = new Set(['button', 'checkbox', 'radio', 'textbox', 'spinbutton', 'combobox', 'ColorWell', 'progressbar', 'image', 'img',
        'slider', 'link', 'radiogroup', 'group']);
    const Names = [];
    const Walk = Node => {
        if (Controls.has(Node.role)) {
            assert.ok(Node.name && Node.name.trim(), `a ${Node.role} has no accessible name`);
            Names.push(Node.name);
        }
        for (const Child of Node.children || [])
            Walk(Child);
    };
    Walk(Tree);
    for (const Name of Expected)
        assert.ok(Names.includes(Name), `no control named "${Name}" among ${JSON.stringify(Names)}`);
}

async function CheckCancel(Page, Address) {
    await Open(Page, Address, '?seed=3&size=8192x8192&material=glb&maps=albedo,height,normal,roughness,occlusion,orm');
    await Page.click('#make');
    await Page.waitForFunction(() => !document.getElementById('cancel').disabled, { timeout: Patience });
    await new Promise(Resolve => setTimeout(Resolve, 500));
    await Page.click('#cancel');
    await Page.waitForFunction(() => document.getElementById('cancel').disabled, { timeout: 5000 });
    assert.equal(await Page.$eval('#status', Element => Element.textContent), 'Cancelled.');
    assert.equal(await Page.$$eval('#downloads button', All => All.length), 0);
    assert.equal(await Page.$eval('#make', Element => Element.disabled), false, 'Make files is not offered again');
}

async function Main() {
    const Browser = await LaunchChromium();
    const Servers = [];
    try {
        for (const Isolated of [true, false]) {
            const Served = await Serve(Site, Isolated);
            Servers.push(Served.child);
            const Downloads = path.join(Scratch, Isolated ? 'isolated' : 'plain');
            fs.mkdirSync(Downloads);
            const Page = await NewPage(Browser, Downloads);
            if (Isolated) {
                // Every map and the .glb, in a look far from the defaults.
                const Look = ['--seed', '7', '--pavement', '2', '--tile-color', 'b5651d', '--variation', '0.3', '--relief', '3.5',
                    '--surface-roughness', '0.4'];
                await Open(Page, Served.address, '?seed=7&pavement=2&size=1024x1024&tile-color=b5651d&variation=0.3&relief=3.5' +
                    '&surface-roughness=0.4&normal-convention=directx&material=glb&maps=albedo,height,normal,roughness,occlusion,orm');
                assert.equal(await Page.evaluate(() => self.crossOriginIsolated), true);
                await CheckPreview(Page, Look);
                const { buttons } = await CheckFilesAreNative(Page, Downloads, 'glb');
                assert.deepEqual(buttons, ['Download material', 'Download displacement', 'Download albedo', 'Download height map',
                    'Download normal map', 'Download roughness map', 'Download occlusion map', 'Download ORM map']);
                await CheckNames(Page, ['Seed', 'New seed', 'Pavement number', 'Tile colour', 'Relief', 'Surface roughness', 'Variation',
                    'Normal convention', 'glTF material', 'Make files', 'Cancel', 'Copy command', 'Repeat 2 × 2', ...buttons]);
            } else {
                // Chosen in the form rather than the address, which then
                // holds the choices; the .gltf's zip; one thread.
                await Open(Page, Served.address, '?seed=123&tiles=6x4&tile-size=40');
                assert.equal(await Page.evaluate(() => self.crossOriginIsolated), false);
                await Page.select('#material', 'gltf');
                await Page.click('#map-albedo');
                await Page.$eval('#tile-color', Element => {
                    Element.value = '#3a6ea5';
                    Element.dispatchEvent(new Event('input', { bubbles: true }));
                });
                const Query = await Page.evaluate(() => location.search);
                assert.equal(Query, '?seed=123&tiles=6x4&tile-size=40&tile-color=3a6ea5&material=gltf&maps=albedo');
                const { line } = await CheckFilesAreNative(Page, Downloads, 'gltf');
                assert.equal(line, 'paver-render --seed 123 --tiles 6x4 --tile-size 40 --tile-color 3a6ea5 --output pavement.png ' +
                    '--material pavement.gltf');
            }
            // On threads, and on the one thread that never hears a message
            // while it renders.
            await CheckCancel(Page, Served.address);
            await Page.close();
        }
    } finally {
        await Browser.close();
        for (const Child of Servers)
            Child.kill();
    }
}

Main().then(() => console.log('page tests passed'), Problem => {
    console.error(Problem.stack || Problem);
    process.exit(1);
});
