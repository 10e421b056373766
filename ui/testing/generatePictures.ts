import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';

// Unit tests import the artwork through the same glob as the build, so the pictures must exist first.
// The generator skips pictures that are up to date, so this costs nothing after the first run.
export default function generatePictures(): void {
  const generator = fileURLToPath(new URL('../../app-context/generate-pictures.mjs', import.meta.url));
  execFileSync(process.execPath, [generator], { stdio: 'inherit' });
}
