// Runs once before the browser end-to-end files: one build of the application, served by every file with
// its own simulator's address in the page shell, and one of the workbench page, instead of a build per file.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { TestProject } from 'vitest/node';
import { buildServedApp } from './servedApp';
import { buildWorkbench } from './workbench/servedWorkbench';

declare module 'vitest' {
  export interface ProvidedContext {
    /** The folder `buildServedApp` built for this run. */
    servedBuild: string;
    /** The folder `buildWorkbench` built for this run. */
    workbenchBuild: string;
  }
}

export default async function buildOnce(project: TestProject): Promise<() => void> {
  const folder = mkdtempSync(join(tmpdir(), 'varnholt-served-build-'));
  await buildServedApp(join(folder, 'dist'));
  await buildWorkbench(join(folder, 'workbench'));
  project.provide('servedBuild', join(folder, 'dist'));
  project.provide('workbenchBuild', join(folder, 'workbench'));
  return () => rmSync(folder, { recursive: true, force: true });
}
