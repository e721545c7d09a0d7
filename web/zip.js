// A zip archive of files stored as they are: the PNGs are compressed
// already, and a stored entry needs no deflater in the page. Every entry is
// dated 1980-01-01 00:00, the format's earliest, so that the same files
// give the same archive.

const CrcTable = (() => {
    const Table = new Uint32Array(256);
    for (let N = 0; N < 256; ++N) {
        let C = N;
        for (let K = 0; K < 8; ++K)
            C = C & 1 ? 0xEDB88320 ^ (C >>> 1) : C >>> 1;
        Table[N] = C >>> 0;
    }
    return Table;
})();

export function Crc32(Bytes) {
    let C = 0xFFFFFFFF;
    for (let I = 0; I < Bytes.length; ++I)
        C = CrcTable[(C ^ Bytes[I]) & 0xFF] ^ (C >>> 8);
    return (C ^ 0xFFFFFFFF) >>> 0;
}

const DosDate = (0 << 9) | (1 << 5) | 1; // 1980-01-01
const DosTime = 0;
const Utf8Flag = 0x0800;

// Entries: [{ name, bytes: Uint8Array }], each under 4 GiB, fewer than
// 65,535 of them (no Zip64). Returns the archive's bytes.
export function StoredZip(Entries) {
    const Encoder = new TextEncoder();
    const Parts = [];
    const Central = [];
    let Offset = 0;
    for (const { name, bytes } of Entries) {
        const Name = Encoder.encode(name);
        const Crc = Crc32(bytes);
        const Local = new DataView(new ArrayBuffer(30));
        Local.setUint32(0, 0x04034B50, true);
        Local.setUint16(4, 10, true); // version needed: 1.0, stored
        Local.setUint16(6, Utf8Flag, true);
        Local.setUint16(8, 0, true); // stored
        Local.setUint16(10, DosTime, true);
        Local.setUint16(12, DosDate, true);
        Local.setUint32(14, Crc, true);
        Local.setUint32(18, bytes.length, true);
        Local.setUint32(22, bytes.length, true);
        Local.setUint16(26, Name.length, true);
        Local.setUint16(28, 0, true);
        Parts.push(new Uint8Array(Local.buffer), Name, bytes);

        const Entry = new DataView(new ArrayBuffer(46));
        Entry.setUint32(0, 0x02014B50, true);
        Entry.setUint16(4, 0x031E, true); // made by: Unix, 3.0
        Entry.setUint16(6, 10, true);
        Entry.setUint16(8, Utf8Flag, true);
        Entry.setUint16(10, 0, true);
        Entry.setUint16(12, DosTime, true);
        Entry.setUint16(14, DosDate, true);
        Entry.setUint32(16, Crc, true);
        Entry.setUint32(20, bytes.length, true);
        Entry.setUint32(24, bytes.length, true);
        Entry.setUint16(28, Name.length, true);
        // Extra and comment lengths, disk 0, internal attributes 0.
        Entry.setUint32(38, (0o100644 << 16) >>> 0, true); // a regular file, rw-r--r--
        Entry.setUint32(42, Offset, true);
        Central.push(new Uint8Array(Entry.buffer), Name);
        Offset += 30 + Name.length + bytes.length;
    }
    const CentralSize = Central.reduce((Sum, Part) => Sum + Part.length, 0);
    const End = new DataView(new ArrayBuffer(22));
    End.setUint32(0, 0x06054B50, true);
    End.setUint16(8, Entries.length, true);
    End.setUint16(10, Entries.length, true);
    End.setUint32(12, CentralSize, true);
    End.setUint32(16, Offset, true);
    const All = [...Parts, ...Central, new Uint8Array(End.buffer)];
    const Archive = new Uint8Array(All.reduce((Sum, Part) => Sum + Part.length, 0));
    let At = 0;
    for (const Part of All) {
        Archive.set(Part, At);
        At += Part.length;
    }
    return Archive;
}
