// The page's choices: their defaults and limits, read from and written to
// the page's address in paver-render's own option words, and the request
// they make as paver-render's command line, for the core and for the user
// to copy. The defaults are paver-render's, so that an option left at its
// default is left out of the line, as the window's Copy command leaves it,
// and out of the address.

export const Maps = [
    // The option that names the file, what a file of it adds to the
    // albedo's stem, and the page's name for it.
    { map: 'albedo', option: '--output', suffix: '', noun: 'albedo' },
    { map: 'height', option: '--height', suffix: '-height', noun: 'height map' },
    { map: 'normal', option: '--normal', suffix: '-normal', noun: 'normal map' },
    { map: 'roughness', option: '--roughness', suffix: '-roughness', noun: 'roughness map' },
    { map: 'occlusion', option: '--occlusion', suffix: '-occlusion', noun: 'occlusion map' },
    { map: 'orm', option: '--orm', suffix: '-orm', noun: 'ORM map' },
];

// The images a material NAME.gltf or NAME.glb has beside it or holds; the
// displacement is beside either, an OpenEXR file or, in a build without
// it, a PNG.
export const MaterialImageSuffixes = ['_Color.png', '_NormalGL.png', '_ORM.png'];
export const DisplacementStem = '_Displacement';

export const Limits = {
    seed: { min: 0, max: 4294967295 },
    pavement: { min: 1, max: 1000000 },
    // What a page's memory holds comfortably: the files are kept in it.
    tiles: { min: 1, max: 100 },
    tileSize: { min: 1, max: 1024 },
    imageSide: { min: 1, max: 8192 },
    relief: { min: 0, max: 100 },
    surfaceRoughness: { min: 0, max: 1 },
    variation: { min: 0, max: 1 },
};

export const Defaults = Object.freeze({
    seed: 0,
    pavement: 1,
    columns: 10,
    rows: 10,
    sizeBy: 'tile', // or 'image'
    tileSize: 30,
    width: 1024,
    height: 1024,
    tileColor: '808080',
    relief: 2,
    surfaceRoughness: 0.65,
    variation: 0,
    convention: 'opengl',
    name: 'pavement',
    maps: Object.freeze([]),
    material: '', // or 'glb' or 'gltf'
});

// What an address without a query opens with, a new seed aside: an image
// of the size engines take, its albedo and its material in one file.
export const StartChoices = Object.freeze({ ...Defaults, sizeBy: 'image', maps: Object.freeze(['albedo']), material: 'glb' });

export function NewSeed() {
    return crypto.getRandomValues(new Uint32Array(1))[0];
}

// The page's own choices that paver-render has no word for: which maps, and
// the files' name. Everything else in the address is an option's word.
const MapsParameter = 'maps';
const NameParameter = 'name';

function WholeIn(Text, { min, max }) {
    if (!/^\d+$/.test(Text))
        return undefined;
    const Value = Number(Text);
    return Value >= min && Value <= max ? Value : undefined;
}

function NumberIn(Text, { min, max }) {
    if (!/^\d+(\.\d+)?$|^\.\d+$/.test(Text))
        return undefined;
    const Value = Number(Text);
    return Value >= min && Value <= max ? Value : undefined;
}

function PairIn(Text, Range) {
    const Parts = /^(\d+)x(\d+)$/.exec(Text);
    if (!Parts)
        return undefined;
    const [First, Second] = [WholeIn(Parts[1], Range), WholeIn(Parts[2], Range)];
    return First === undefined || Second === undefined ? undefined : [First, Second];
}

// A file's stem as the page accepts it: no folder, nothing a shell or a
// file system treats apart, so that the line to copy needs no quotes.
export function IsPlainName(Name) {
    return /^[A-Za-z0-9][A-Za-z0-9_.-]{0,99}$/.test(Name) && !Name.endsWith('.');
}

// The choices of an address's query (as location.search gives it): each
// word that is missing or out of range leaves its default, the seed a new
// one; an empty query gives StartChoices.
export function ChoicesOfQuery(Query) {
    const Parameters = new URLSearchParams(Query);
    const Start = [...Parameters.keys()].length ? Defaults : StartChoices;
    const Choices = { ...Start, maps: [...Start.maps], seed: NewSeed() };
    const Take = (Key, Read, Apply) => {
        const Text = Parameters.get(Key);
        if (Text === null)
            return;
        const Value = Read(Text.trim().toLowerCase());
        if (Value !== undefined)
            Apply(Value);
    };
    Take('seed', T => WholeIn(T, Limits.seed), V => { Choices.seed = V; });
    Take('pavement', T => WholeIn(T, Limits.pavement), V => { Choices.pavement = V; });
    Take('tiles', T => PairIn(T, Limits.tiles), ([C, R]) => { Choices.columns = C; Choices.rows = R; });
    Take('tile-size', T => WholeIn(T, Limits.tileSize), V => { Choices.sizeBy = 'tile'; Choices.tileSize = V; });
    Take('size', T => PairIn(T, Limits.imageSide), ([W, H]) => { Choices.sizeBy = 'image'; Choices.width = W; Choices.height = H; });
    Take('tile-color', T => (/^[0-9a-f]{6}$/.test(T) ? T : undefined), V => { Choices.tileColor = V; });
    Take('relief', T => NumberIn(T, Limits.relief), V => { Choices.relief = V; });
    Take('surface-roughness', T => NumberIn(T, Limits.surfaceRoughness), V => { Choices.surfaceRoughness = V; });
    Take('variation', T => NumberIn(T, Limits.variation), V => { Choices.variation = V; });
    Take('normal-convention', T => (['opengl', 'directx'].includes(T) ? T : undefined), V => { Choices.convention = V; });
    Take('material', T => (['glb', 'gltf'].includes(T) ? T : undefined), V => { Choices.material = V; });
    Take(MapsParameter, T => T.split(',').filter(Map => Maps.some(Kind => Kind.map === Map)),
        V => { Choices.maps = Maps.map(Kind => Kind.map).filter(Map => V.includes(Map)); });
    const Name = Parameters.get(NameParameter);
    if (Name !== null && IsPlainName(Name))
        Choices.name = Name;
    return Choices;
}

// The query that gives Choices back, in the command line's words, the
// defaults left out.
export function QueryOfChoices(Choices) {
    const Parameters = [];
    const Add = (Key, Value) => Parameters.push(`${Key}=${Value}`);
    Add('seed', Choices.seed);
    if (Choices.pavement !== Defaults.pavement)
        Add('pavement', Choices.pavement);
    if (Choices.columns !== Defaults.columns || Choices.rows !== Defaults.rows)
        Add('tiles', `${Choices.columns}x${Choices.rows}`);
    if (Choices.sizeBy === 'image')
        Add('size', `${Choices.width}x${Choices.height}`);
    else if (Choices.tileSize !== Defaults.tileSize)
        Add('tile-size', Choices.tileSize);
    if (Choices.tileColor !== Defaults.tileColor)
        Add('tile-color', Choices.tileColor);
    if (Choices.variation !== Defaults.variation)
        Add('variation', Choices.variation);
    if (Choices.relief !== Defaults.relief)
        Add('relief', Choices.relief);
    if (Choices.surfaceRoughness !== Defaults.surfaceRoughness)
        Add('surface-roughness', Choices.surfaceRoughness);
    if (Choices.convention !== Defaults.convention)
        Add('normal-convention', Choices.convention);
    if (Choices.material !== Defaults.material)
        Add('material', Choices.material);
    if (Choices.maps.join(',') !== Defaults.maps.join(','))
        Add(MapsParameter, Choices.maps.join(','));
    if (Choices.name !== Defaults.name)
        Add(NameParameter, encodeURIComponent(Choices.name));
    return Parameters.length ? `?${Parameters.join('&')}` : '';
}

// Why Choices make no files, in the page's words, or '' where they do.
export function ProblemOf(Choices) {
    if (!IsPlainName(Choices.name))
        return 'The file name may hold letters, digits, "-", "_" and "." only, and no folder.';
    if (!Choices.maps.length && !Choices.material)
        return 'Choose at least one map or the material.';
    if (Choices.sizeBy === 'image' && Choices.width * Choices.rows !== Choices.height * Choices.columns)
        return `An image of ${Choices.columns} × ${Choices.rows} tiles must be as wide against its height: ` +
            `width × ${Choices.rows} must equal height × ${Choices.columns}.`;
    return '';
}

export function MapFile(Choices, Map) {
    return `${Choices.name}${Maps.find(Kind => Kind.map === Map).suffix}.png`;
}

export function MaterialFile(Choices) {
    return Choices.material ? `${Choices.name}.${Choices.material}` : '';
}

// The words of paver-render's command line for Choices, its name first, in
// the order and form the window's Copy command writes them.
export function WordsOf(Choices) {
    const Words = ['paver-render'];
    const Add = (Option, Value) => Words.push(Option, String(Value));
    Add('--seed', Choices.seed);
    if (Choices.pavement !== Defaults.pavement)
        Add('--pavement', Choices.pavement);
    if (Choices.columns !== Defaults.columns || Choices.rows !== Defaults.rows)
        Add('--tiles', `${Choices.columns}x${Choices.rows}`);
    if (Choices.sizeBy === 'image')
        Add('--size', `${Choices.width}x${Choices.height}`);
    else if (Choices.tileSize !== Defaults.tileSize)
        Add('--tile-size', Choices.tileSize);
    if (Choices.tileColor !== Defaults.tileColor)
        Add('--tile-color', Choices.tileColor);
    if (Choices.variation !== Defaults.variation)
        Add('--variation', Choices.variation);
    for (const Kind of Maps)
        if (Choices.maps.includes(Kind.map))
            Add(Kind.option, MapFile(Choices, Kind.map));
    if (Choices.material)
        Add('--material', MaterialFile(Choices));
    // The looks that only some files follow are left out where none does,
    // as paver-render would refuse nothing but the line would mislead.
    const Makes = Map => Choices.maps.includes(Map);
    if ((Makes('roughness') || Makes('orm') || Choices.material) && Choices.surfaceRoughness !== Defaults.surfaceRoughness)
        Add('--surface-roughness', Choices.surfaceRoughness);
    if ((Makes('normal') || Makes('occlusion') || Makes('orm') || Choices.material) && Choices.relief !== Defaults.relief)
        Add('--relief', Choices.relief);
    if (Makes('normal') && Choices.convention !== Defaults.convention)
        Add('--normal-convention', Choices.convention);
    return Words;
}

// The words as a POSIX shell line: every word is plain (IsPlainName keeps
// the names so), so none is quoted.
export function CommandLineOf(Choices) {
    return WordsOf(Choices).join(' ');
}

// The files that the render of Choices writes, as paver-render names them,
// but for the material's displacement, whose extension the core decides.
export function FilesOf(Choices) {
    const Files = Maps.filter(Kind => Choices.maps.includes(Kind.map)).map(Kind => MapFile(Choices, Kind.map));
    if (Choices.material) {
        Files.push(MaterialFile(Choices));
        if (Choices.material === 'gltf')
            Files.push(...MaterialImageSuffixes.map(Suffix => Choices.name + Suffix));
    }
    return Files;
}

// The tile size of a lit preview Side device pixels wide, Copies times
// across: a pixel of the maps to each device pixel, as the window's
// preview has it.
export function PreviewTileSize(Choices, Side, Copies) {
    return Math.max(1, Math.round(Side / Copies / Math.max(1, Choices.columns, Choices.rows)));
}

// The files the preview's render writes, and the words that make them: the
// same pavement and look at the preview's tile size, with the occlusion
// only where the files have it (a material without one is lit without it).
export const PreviewFiles = { albedo: 'preview.png', normal: 'preview-normal.png', roughness: 'preview-roughness.png', occlusion: 'preview-occlusion.png' };

function PreviewHasOcclusion(Choices) {
    return Boolean(Choices.material) || Choices.maps.includes('occlusion') || Choices.maps.includes('orm');
}

export function PreviewWordsOf(Choices, TileSize) {
    const Words = ['paver-render', '--seed', String(Choices.seed), '--tiles', `${Choices.columns}x${Choices.rows}`, '--tile-size', String(TileSize),
        '--tile-color', Choices.tileColor, '--variation', String(Choices.variation), '--relief', String(Choices.relief),
        '--surface-roughness', String(Choices.surfaceRoughness),
        '-o', PreviewFiles.albedo, '--normal', PreviewFiles.normal, '--roughness', PreviewFiles.roughness];
    if (Choices.pavement !== Defaults.pavement)
        Words.push('--pavement', String(Choices.pavement));
    if (PreviewHasOcclusion(Choices))
        Words.push('--occlusion', PreviewFiles.occlusion);
    // The preview is redrawn at each change: the quickest compression.
    Words.push('--compression', 'fast');
    return Words;
}
