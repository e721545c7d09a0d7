// The page: its form of choices, kept in the address; the lit preview,
// remade from a small render of the same pavement at each change; the
// render of the files, with its progress and Cancel; their downloads; and
// the command line that makes the same files.

import {
    ChoicesOfQuery, CommandLineOf, DisplacementStem, FilesOf, MapFile, Maps, MaterialFile, MaterialImageSuffixes,
    NewSeed, PreviewFiles, PreviewTileSize, PreviewWordsOf, ProblemOf, QueryOfChoices, WordsOf,
} from './choices.js';
import { DefaultLight, DraggedLight } from './light.js';
import { TPreview } from './preview.js';
import { TRenderCancelled, TRenderer } from './renderer.js';
import { StoredZip } from './zip.js';

const Element = Id => document.getElementById(Id);
const Form = Element('choices');
const Canvas = Element('preview');

// The preview's side in CSS pixels, and a drag of half of it moves the
// light from overhead to the horizon, as in the window's preview.
const PreviewSide = 400;
// An arrow key moves the light as a drag of this many pixels.
const KeyStep = 10;

for (const Kind of Maps) {
    const Box = document.createElement('input');
    Box.type = 'checkbox';
    Box.id = `map-${Kind.map}`;
    Box.value = Kind.map;
    const Label = document.createElement('label');
    Label.htmlFor = Box.id;
    Label.textContent = Kind.noun[0].toUpperCase() + Kind.noun.slice(1);
    const Item = document.createElement('span');
    Item.append(Box, Label);
    Element('maps').append(Item);
}
Element('maps').setAttribute('role', 'group');
Element('maps').setAttribute('aria-label', 'Maps');

function ShowChoices(Choices) {
    Element('seed').value = Choices.seed;
    Element('pavement').value = Choices.pavement;
    Element('columns').value = Choices.columns;
    Element('rows').value = Choices.rows;
    Element('size-by-tile').checked = Choices.sizeBy === 'tile';
    Element('size-by-image').checked = Choices.sizeBy === 'image';
    Element('tile-size').value = Choices.tileSize;
    Element('width').value = Choices.width;
    Element('height').value = Choices.height;
    Element('tile-color').value = `#${Choices.tileColor}`;
    Element('relief').value = Choices.relief;
    Element('surface-roughness').value = Choices.surfaceRoughness;
    Element('variation').value = Choices.variation;
    Element('convention').value = Choices.convention;
    Element('name').value = Choices.name;
    for (const Kind of Maps)
        Element(`map-${Kind.map}`).checked = Choices.maps.includes(Kind.map);
    Element('material').value = Choices.material;
}

// The form's choices; a field left empty or out of its range keeps the
// value shown last (Shown), so that a half-typed number makes no request.
function ReadChoices(Shown) {
    const Whole = (Id, Was) => {
        const Field = Element(Id);
        const Value = Number(Field.value);
        return Field.value !== '' && Field.checkValidity() && Number.isInteger(Value) ? Value : Was;
    };
    const Decimal = (Id, Was) => {
        const Field = Element(Id);
        const Value = Number(Field.value);
        return Field.value !== '' && Number.isFinite(Value) && Value >= Number(Field.min) && Value <= Number(Field.max) ? Value : Was;
    };
    return {
        seed: Whole('seed', Shown.seed),
        pavement: Whole('pavement', Shown.pavement),
        columns: Whole('columns', Shown.columns),
        rows: Whole('rows', Shown.rows),
        sizeBy: Element('size-by-image').checked ? 'image' : 'tile',
        tileSize: Whole('tile-size', Shown.tileSize),
        width: Whole('width', Shown.width),
        height: Whole('height', Shown.height),
        tileColor: Element('tile-color').value.slice(1).toLowerCase(),
        relief: Decimal('relief', Shown.relief),
        surfaceRoughness: Decimal('surface-roughness', Shown.surfaceRoughness),
        variation: Decimal('variation', Shown.variation),
        convention: Element('convention').value,
        name: Element('name').value.trim(),
        maps: Maps.filter(Kind => Element(`map-${Kind.map}`).checked).map(Kind => Kind.map),
        material: Element('material').value,
    };
}

let Choices = ChoicesOfQuery(location.search);
let Light = { ...DefaultLight };

// ---- The preview

let Preview = null;
try {
    Preview = new TPreview(Canvas);
} catch (Problem) {
    Element('preview-status').textContent = `No preview: ${Problem.message}.`;
}
const PreviewRenderer = new TRenderer();
let PreviewAsked = '';
let PreviewShown = '';
let PreviewPending = null;

function Copies() {
    return Element('repeat').checked ? 2 : 1;
}

function DrawPreview() {
    if (Preview)
        Preview.Draw(Light, Copies());
}

async function DecodedPng(Bytes) {
    return createImageBitmap(new Blob([Bytes], { type: 'image/png' }), { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
}

// Asks for the preview's maps of the choices; the latest ask wins: one made
// while another renders waits for it, and the maps of any ask but the
// latest are dropped.
function AskPreview() {
    if (!Preview)
        return;
    const Scale = window.devicePixelRatio || 1;
    const TileSize = PreviewTileSize(Choices, PreviewSide * Scale, Copies());
    const Words = [...PreviewWordsOf(Choices, TileSize), '-j', '1'];
    const Ask = JSON.stringify(Words);
    if (Ask === PreviewAsked)
        return;
    PreviewAsked = Ask;
    Canvas.dataset.shown = Ask === PreviewShown ? 'yes' : 'no';
    if (PreviewRenderer.Running()) {
        PreviewPending = Words;
        return;
    }
    MakePreview(Words);
}

async function MakePreview(Words) {
    const Ask = JSON.stringify(Words);
    Element('preview-status').textContent = 'Lighting the preview…';
    Canvas.setAttribute('aria-busy', 'true');
    try {
        const Made = await PreviewRenderer.Run(Words.slice(1), Object.values(PreviewFiles));
        if (Made.status !== 0)
            throw new Error(Made.messages || `paver-render ended with status ${Made.status}`);
        if (Ask === PreviewAsked) {
            const [Albedo, Normal, Roughness, Occlusion] = await Promise.all([PreviewFiles.albedo, PreviewFiles.normal,
                PreviewFiles.roughness, PreviewFiles.occlusion].map(Name => (Made.files[Name] ? DecodedPng(Made.files[Name]) : null)));
            Preview.SetMaps({ albedo: Albedo, normal: Normal, roughness: Roughness, occlusion: Occlusion });
            PreviewShown = Ask;
            DrawPreview();
            Element('preview-status').textContent = '';
        }
    } catch (Problem) {
        Element('preview-status').textContent = `No preview: ${Problem.message}`;
    }
    Canvas.setAttribute('aria-busy', String(PreviewShown !== PreviewAsked));
    Canvas.dataset.shown = PreviewShown === PreviewAsked ? 'yes' : 'no';
    if (PreviewPending) {
        const Next = PreviewPending;
        PreviewPending = null;
        MakePreview(Next);
    }
}

let Press = null;
Canvas.addEventListener('pointerdown', Event => {
    Canvas.setPointerCapture(Event.pointerId);
    Press = { x: Event.clientX, y: Event.clientY, light: Light };
    Canvas.focus();
});
Canvas.addEventListener('pointermove', Event => {
    if (!Press)
        return;
    Light = DraggedLight(Press.light, Event.clientX - Press.x, Event.clientY - Press.y, Canvas.clientWidth / 2);
    DrawPreview();
});
const EndDrag = () => { Press = null; };
Canvas.addEventListener('pointerup', EndDrag);
Canvas.addEventListener('pointercancel', EndDrag);
Canvas.addEventListener('keydown', Event => {
    const Steps = { ArrowLeft: [-KeyStep, 0], ArrowRight: [KeyStep, 0], ArrowUp: [0, -KeyStep], ArrowDown: [0, KeyStep] };
    if (Event.key === 'Home')
        Light = { ...DefaultLight };
    else if (Steps[Event.key])
        Light = DraggedLight(Light, ...Steps[Event.key], Canvas.clientWidth / 2);
    else
        return;
    Event.preventDefault();
    DrawPreview();
});
Element('repeat').addEventListener('change', AskPreview);

// ---- The files

const Maker = new TRenderer();

function Download(Name, Bytes, Type) {
    const Link = document.createElement('a');
    Link.href = URL.createObjectURL(new Blob([Bytes], { type: Type }));
    Link.download = Name;
    document.body.append(Link);
    Link.click();
    Link.remove();
    setTimeout(() => URL.revokeObjectURL(Link.href), 60000);
}

function AddDownload(Label, Name, Bytes, Type) {
    const Button = document.createElement('button');
    Button.type = 'button';
    Button.textContent = Label;
    Button.title = Name;
    Button.addEventListener('click', () => Download(Name, Bytes, Type));
    const Item = document.createElement('li');
    Item.append(Button, ` ${Name}, ${(Bytes.length / 1024).toFixed(0)} KiB`);
    Element('downloads').append(Item);
}

function ShowDownloads(Made, Files) {
    Element('downloads').replaceChildren();
    const Material = MaterialFile(Made);
    const Displacement = Object.keys(Files).find(Name => Name.startsWith(Made.name + DisplacementStem));
    if (Made.material === 'glb') {
        AddDownload('Download material', Material, Files[Material], 'model/gltf-binary');
    } else if (Made.material === 'gltf') {
        const Held = [Material, ...MaterialImageSuffixes.map(Suffix => Made.name + Suffix), Displacement].filter(Boolean);
        AddDownload('Download material', `${Made.name}.zip`, StoredZip(Held.map(Name => ({ name: Name, bytes: Files[Name] }))), 'application/zip');
    }
    if (Made.material === 'glb' && Displacement)
        AddDownload('Download displacement', Displacement, Files[Displacement], 'application/octet-stream');
    for (const Kind of Maps) {
        const Name = MapFile(Made, Kind.map);
        if (Made.maps.includes(Kind.map) && Files[Name])
            AddDownload(`Download ${Kind.noun}`, Name, Files[Name], 'image/png');
    }
}

async function MakeFiles() {
    const Made = Choices;
    const Threads = TRenderer.Threads();
    const Displacements = ['.exr', '.png'].map(Extension => Made.name + DisplacementStem + Extension);
    Element('make').disabled = true;
    Element('cancel').disabled = false;
    // Without a value the bar shows work going on, until the core tells
    // how far it is.
    Element('progress').removeAttribute('value');
    Element('status').textContent = `Rendering on ${Threads} thread${Threads === 1 ? '' : 's'}…`;
    Element('downloads').replaceChildren();
    const Start = performance.now();
    try {
        const Result = await Maker.Run([...WordsOf(Made).slice(1), '-j', String(Threads)], [...FilesOf(Made), ...Displacements],
            Fraction => { Element('progress').value = Fraction; });
        if (Result.status !== 0)
            throw new Error(Result.messages || `paver-render ended with status ${Result.status}`);
        const Seconds = (performance.now() - Start) / 1000;
        Element('progress').value = 1;
        Element('status').textContent = `Made in ${Seconds.toFixed(1)} s on ${Threads} thread${Threads === 1 ? '' : 's'}: ${CommandLineOf(Made)}`;
        Element('status').dataset.seconds = Seconds.toFixed(3);
        ShowDownloads(Made, Result.files);
    } catch (Problem) {
        Element('progress').value = 0;
        Element('status').textContent = Problem instanceof TRenderCancelled ? 'Cancelled.' : `Not made: ${Problem.message}`;
    }
    Element('cancel').disabled = true;
    Update();
}

Element('make').addEventListener('click', MakeFiles);
Element('cancel').addEventListener('click', () => Maker.Cancel());

// ---- The command line

Element('copy-command').addEventListener('click', async () => {
    try {
        await navigator.clipboard.writeText(Element('command').value);
        Element('status').textContent = 'The command is on the clipboard.';
    } catch {
        // Where the clipboard is refused, the line is selected to copy by hand.
        Element('command').select();
        Element('status').textContent = 'Copy the selected command with Ctrl+C.';
    }
});

// ---- Every change

function Update() {
    const Problem = ProblemOf(Choices);
    Element('problem').textContent = Problem;
    Element('make').disabled = Boolean(Problem) || Maker.Running();
    Element('command').value = Problem ? '' : CommandLineOf(Choices);
    Element('tile-size-row').hidden = Choices.sizeBy !== 'tile';
    Element('image-size-row').hidden = Choices.sizeBy !== 'image';
    history.replaceState(null, '', location.pathname + QueryOfChoices(Choices));
}

function Changed() {
    const Was = Choices;
    Choices = ReadChoices(Choices);
    if (JSON.stringify(Was) !== JSON.stringify(Choices) && !Maker.Running())
        Element('downloads').replaceChildren();
    Update();
    AskPreview();
}

Form.addEventListener('input', Changed);
Form.addEventListener('change', Changed);
Form.addEventListener('submit', Event => Event.preventDefault());
Element('new-seed').addEventListener('click', () => {
    Element('seed').value = NewSeed();
    Changed();
});

ShowChoices(Choices);
Update();
AskPreview();
