/**
 * The export revision in "meta.json": `built`, a whole number from 0 to 2^53 - 1. The map, the Library
 * and the class guides read it before and after their files, so that a world changed in between is noticed.
 */
import { parseExportJson } from './exportChecks';
import { isJsonRecord } from '../common/jsonShape';

/** Fetches one export file by name and gives its text. */
export type ExportFetch = (file: string, signal?: AbortSignal) => Promise<string>;

/** The revision, or an error with `invalid` as its message when the file holds none. */
export async function readExportRevision(
  fetchFile: ExportFetch,
  invalid: string,
  signal?: AbortSignal,
): Promise<number> {
  const text = await fetchFile('meta.json', signal);
  const meta = parseExportJson('meta.json', text);
  const built = isJsonRecord(meta) ? meta.built : undefined;
  if (typeof built !== 'number' || !Number.isSafeInteger(built) || built < 0) throw new Error(invalid);
  return built;
}
