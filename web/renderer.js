// paver-render's core in a Worker (renderworker.js) for each render, on the
// module compiled once for the page: the worker is ended when its render is
// done or cancelled, and with it the core's instance, its memory and its
// threads.

export class TRenderCancelled extends Error {
    constructor() {
        super('cancelled');
    }
}

// Threads need memory shared with the core's workers, which a page has only
// where it is cross-origin isolated: there the core built with threads.
const Threaded = self.crossOriginIsolated === true;
const CoreFolder = Threaded ? 'core-threads/' : 'core/';
let Compiled = null;

function CompiledCore() {
    if (!Compiled) {
        Compiled = WebAssembly.compileStreaming(fetch(new URL(`${CoreFolder}paver-web.wasm`, import.meta.url)));
        // A failed fetch is tried again at the next render.
        Compiled.catch(() => { Compiled = null; });
    }
    return Compiled;
}

export class TRenderer {
    constructor() {
        this.FWorker = null;
        this.FReject = null;
    }

    static Threads() {
        return Threaded ? Math.max(1, navigator.hardwareConcurrency || 1) : 1;
    }

    // Runs paver-render with Words (its name left out) and resolves to
    // { status, files: { name: Uint8Array }, messages }, the files those of
    // Files that it wrote; OnProgress(fraction) as it goes. Rejects with
    // TRenderCancelled when cancelled, and with an Error where the core
    // could not run.
    Run(Words, Files, OnProgress = () => {}) {
        if (this.Running())
            throw new Error('a render is running already');
        return new Promise((Resolve, Reject) => {
            this.FReject = Reject;
            const Finish = () => {
                this.FReject = null;
                this.Discard();
            };
            CompiledCore().then(Module => {
                if (this.FReject !== Reject)
                    return; // cancelled while it compiled
                this.FWorker = new Worker(new URL('renderworker.js', import.meta.url));
                this.FWorker.onmessage = ({ data }) => {
                    if (data.kind === 'progress') {
                        OnProgress(data.fraction);
                        return;
                    }
                    Finish();
                    if (data.kind === 'failed') {
                        Reject(new Error(data.message));
                        return;
                    }
                    const Found = {};
                    for (const [Name, Buffer] of Object.entries(data.files))
                        Found[Name] = new Uint8Array(Buffer);
                    Resolve({ status: data.status, files: Found, messages: data.messages });
                };
                this.FWorker.onerror = Event => {
                    Finish();
                    Reject(new Error(`the renderer could not start: ${Event.message || 'its script is missing'}`));
                };
                this.FWorker.postMessage({ folder: CoreFolder, module: Module, words: Words, files: Files });
            }, Problem => {
                Finish();
                Reject(new Error(`the renderer could not be loaded: ${Problem.message}`));
            });
        });
    }

    Running() {
        return this.FReject !== null;
    }

    Cancel() {
        const Reject = this.FReject;
        if (!Reject)
            return;
        this.FReject = null;
        this.Discard();
        Reject(new TRenderCancelled());
    }

    Discard() {
        if (this.FWorker)
            this.FWorker.terminate();
        this.FWorker = null;
    }
}
