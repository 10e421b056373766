import { refuse, type RequestContext, type RequestFamily, type RequestOutcome } from './family';

/** Bytes per chunk of "Builder.Codex.File"; every chunk but the last is exactly this long. */
export const CODEX_CHUNK_BYTES = 3000;
const FILE_NAME = /^[a-z0-9_-]+\.json$/;

function builderOnly(context: RequestContext, answer: () => RequestOutcome): RequestOutcome {
  const ch = context.session.character;
  if (context.session.phase !== 'playing' || !ch?.builder)
    return refuse('Only a logged-in builder may read the builder export.');
  return answer();
}

/**
 * The builder's private export: a short-lived pass for its HTTP path ("Builder.Codex.Pass"), and
 * the same files in hexadecimal chunks through requests ("Builder.Codex.File") for when HTTP fails.
 */
export const builderCodexRequests: RequestFamily = {
  'Builder.Codex.Pass': {
    handle: (context) =>
      builderOnly(context, () => ({
        ok: true,
        events: [{ package: 'Builder.Codex.Pass', data: context.passes.issue() }],
      })),
  },
  'Builder.Codex.File': {
    handle: (context, params) =>
      builderOnly(context, () => {
        const name = params['name'];
        const offset = params['offset'];
        if (typeof name !== 'string' || !FILE_NAME.test(name))
          return refuse('The export file name is not valid.');
        const built = context.exports.built;
        const bytes = context.exports.readBytes(name);
        if (bytes === undefined) return refuse(`There is no export file named ${name}.`);
        if (typeof offset !== 'number' || !Number.isInteger(offset) || offset < 0 || offset > bytes.length) {
          return refuse('The export offset is outside the file.');
        }
        const chunk = bytes.subarray(offset, offset + CODEX_CHUNK_BYTES);
        const data = {
          offset,
          hex: chunk.toString('hex'),
          stamp: String(built),
          size: bytes.length,
          more: offset + chunk.length < bytes.length,
        };
        return { ok: true, events: [{ package: 'Builder.Codex.File', data }] };
      }),
  },
};
