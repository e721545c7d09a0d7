// paver-render's core in a Worker of its own (renderworker.js), one render
// at a time; Cancel ends the worker, and with it the render and its
// threads, and the next render starts a new one.

export class TRenderCancelled extends Error {
    constructor() {
        super('cancelled');
    }
}

export class TRenderer {
    constructor() {
        this.FWorker = null;
        this.FRunning = null;
    }

    static Threads() {
        // Threads need memory shared with the core's workers, which a page
        // has only where it is cross-origin isolated.
        return self.crossOriginIsolated ? Math.max(1, navigator.hardwareConcurrency || 1) : 1;
    }

    // Runs paver-render with Words (its name left out) and resolves to
    // { status, files: { name: Uint8Array }, messages }, the files those of
    // Files that it wrote; OnProgress(fraction) as it goes. Rejects with
    // TRenderCancelled when cancelled, and with an Error where the core
    // could not run.
    Run(Words, Files, OnProgress = () => {}) {
        if (this.FRunning)
            throw new Error('a render is running already');
        if (!this.FWorker)
            this.FWorker = new Worker(new URL('renderworker.js', import.meta.url));
        return new Promise((Resolve, Reject) => {
            this.FRunning = Reject;
            const Finish = () => {
                this.FRunning = null;
                this.FWorker.onmessage = null;
                this.FWorker.onerror = null;
            };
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
                this.Discard();
                Reject(new Error(`the renderer could not start: ${Event.message || 'its files are missing'}`));
            };
            this.FWorker.postMessage({ words: Words, files: Files });
        });
    }

    Running() {
        return this.FRunning !== null;
    }

    Cancel() {
        const Reject = this.FRunning;
        if (!Reject)
            return;
        this.FRunning = null;
        this.Discard();
        Reject(new TRenderCancelled());
    }

    Discard() {
        if (this.FWorker)
            this.FWorker.terminate();
        this.FWorker = null;
    }
}
