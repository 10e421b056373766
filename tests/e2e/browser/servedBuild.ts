// Runs once before the browser end-to-end files: one build of the application, served by every file with
// its own simulator's address in the page shell, and one of the workbench page, instead of a build per file.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { TestProject } from 'vitest/node';
import { buildServedApp } from './servedApp';
import { formShots, pieceFamilies, type PieceFamily } from './workbench/pieces';
import { buildWorkbench } from './workbench/servedWorkbench';

declare module 'vitest' {
  export interface ProvidedContext {
    /** The folder `buildServedApp` built for this run. */
    servedBuild: string;
    /** The folder `buildWorkbench` built for this run. */
    workbenchBuild: string;
    /** The names of the workbench page's pieces, by family. */
    workbenchPieces: Record<PieceFamily, string[]>;
    /** The workbench's form photographs, by the name of the piece each shows. */
    formShots: typeof formShots;
  }
}

export default async function buildOnce(project: TestProject): Promise<() => void> {
  const folder = mkdtempSync(join(tmpdir(), 'varnholt-served-build-'));
  await buildServedApp(join(folder, 'dist'));
  await buildWorkbench(join(folder, 'workbench'));
  project.provide('servedBuild', join(folder, 'dist'));
  project.provide('workbenchBuild', join(folder, 'workbench'));
  // The pieces' names here, once a run: a test file that loaded the pieces for them would load every
  // component of the interface, and their modules, into its own process.
  const names = Object.entries(pieceFamilies).map(([family, pieces]) => [family, Object.keys(pieces)]);
  project.provide('workbenchPieces', Object.fromEntries(names) as Record<PieceFamily, string[]>);
  project.provide('formShots', formShots);
  return () => rmSync(folder, { recursive: true, force: true });
}
