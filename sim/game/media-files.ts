import { alertNames, trackFile, trackTitles } from './media';

/** The folder of the game web site that holds its music and sounds. */
export const MEDIA_PATH = '/assets/audio/varnholt-v1/';

const SAMPLE_RATE = 8000;

/** Mono 16-bit PCM WAV of a sine tone that fades in and out, so loops and ends do not click. */
function sineWav(seconds: number, frequency: number): Buffer {
  const samples = Math.round(seconds * SAMPLE_RATE);
  const data = samples * 2;
  const wav = Buffer.alloc(44 + data);
  wav.write('RIFF', 0, 'ascii');
  wav.writeUInt32LE(36 + data, 4);
  wav.write('WAVEfmt ', 8, 'ascii');
  wav.writeUInt32LE(16, 16);
  wav.writeUInt16LE(1, 20);
  wav.writeUInt16LE(1, 22);
  wav.writeUInt32LE(SAMPLE_RATE, 24);
  wav.writeUInt32LE(SAMPLE_RATE * 2, 28);
  wav.writeUInt16LE(2, 32);
  wav.writeUInt16LE(16, 34);
  wav.write('data', 36, 'ascii');
  wav.writeUInt32LE(data, 40);
  const edge = SAMPLE_RATE / 20;
  for (let i = 0; i < samples; i++) {
    const envelope = Math.min(1, i / edge, (samples - i) / edge);
    const value = Math.sin((2 * Math.PI * frequency * i) / SAMPLE_RATE) * envelope * 0.3;
    wav.writeInt16LE(Math.round(value * 32767), 44 + i * 2);
  }
  return wav;
}

/**
 * Every file the game's cues name, made when first asked for: each track a few seconds of its own tone
 * (played under its ".mp3" name; players sniff the format), each alert a short beep.
 */
export class MediaFiles {
  private readonly made = new Map<string, Buffer>();
  private readonly names = new Map<string, () => Buffer>([
    ...trackTitles.map((_, i) => [trackFile(i + 1), () => sineWav(3, 220 + 20 * i)] as const),
    ...alertNames.map((alert, i) => [`${alert}.wav`, () => sineWav(0.3, 660 + 110 * i)] as const),
  ]);

  /** The file's bytes, or undefined for a name the game never uses. */
  read(name: string): Buffer | undefined {
    const make = this.names.get(name);
    if (make === undefined) return undefined;
    let file = this.made.get(name);
    if (file === undefined) {
      file = make();
      this.made.set(name, file);
    }
    return file;
  }
}
