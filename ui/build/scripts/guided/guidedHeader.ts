import { compileGuided, guidedContinuationPrefix, guidedHeaderPrefix } from './compileGuided';
import { readGuidedModel, type GuidedModel } from './guidedModel';

function storedJson(lines: readonly string[]): string | undefined {
  if (!lines[0]?.startsWith(guidedHeaderPrefix)) return undefined;
  let json = lines[0].slice(guidedHeaderPrefix.length);
  for (const line of lines.slice(1)) {
    if (!line.startsWith(guidedContinuationPrefix)) break;
    json += line.slice(guidedContinuationPrefix.length);
  }
  return json;
}

function parseJson(json: string): unknown {
  try {
    return JSON.parse(json) as unknown;
  } catch {
    return undefined;
  }
}

/**
 * The guided model stored at the top of a script, or nothing. A script whose code no longer is exactly what its
 * model compiles to was changed by hand and opens as code; line ends are compared as LF, since the game may hand
 * the source back with CR LF.
 */
export function parseGuidedHeader(source: string): GuidedModel | undefined {
  const text = source.replace(/\r\n?/g, '\n');
  const json = storedJson(text.split('\n'));
  const model = json === undefined ? undefined : readGuidedModel(parseJson(json));
  if (!model) return undefined;
  return compileGuided(model) === (text.endsWith('\n') ? text : `${text}\n`) ? model : undefined;
}
