import type { AnswerEvent, RequestContext, RequestFamily, RequestOutcome } from './family';

const IMPLEMENTOR_LEVEL = 40;

export const NOT_IMPLEMENTOR = 'Only an implementor may arrange the world map.';
export const WORLD_MAP_SAVED = 'The world map layout is saved for everyone.';

const result = (ok: boolean, message: string): AnswerEvent => ({
  package: 'Builder.Result',
  data: { ok, message },
});

function implementorOnly(context: RequestContext, answer: () => RequestOutcome): RequestOutcome {
  const ch = context.session.character;
  if (context.session.phase !== 'playing' || !ch || ch.level < IMPLEMENTOR_LEVEL)
    return { ok: true, events: [result(false, NOT_IMPLEMENTOR)] };
  return answer();
}

const layoutEvent = (context: RequestContext): AnswerEvent => ({
  package: 'Builder.WorldMap',
  data: context.exports.worldMap.snapshot(),
});

/**
 * The implementors' shared world map layout: reading it, and saving it against the revision it was read
 * at. A save publishes a new export revision with the zones where the layout puts them and tells every
 * character in the game that the world map changed.
 */
export const builderWorldMapRequests: RequestFamily = {
  'Builder.WorldMap.Get': {
    handle: (context) => implementorOnly(context, () => ({ ok: true, events: [layoutEvent(context)] })),
  },
  'Builder.WorldMap.Set': {
    handle: (context, params) =>
      implementorOnly(context, () => {
        const refused = context.exports.worldMap.save(params['revision'], params['positions']);
        if (refused !== null) return { ok: true, events: [result(false, refused)] };
        context.exports.republish();
        const { game } = context;
        const { revision } = context.exports.worldMap.snapshot();
        for (const ch of game.online) game.gmcp(ch, 'WorldMap.Changed', { revision });
        return { ok: true, events: [result(true, WORLD_MAP_SAVED), layoutEvent(context)] };
      }),
  },
};
