import type { ClientOptions } from '../game/session';
import type { RequestFamily } from './family';

const optionNames: Record<string, keyof ClientOptions> = {
  line_tags: 'lineTags',
  media: 'media',
  channel_text: 'channelText',
  inspect_refs: 'inspectRefs',
};

/** "Client.Options": the client says which extras of the game text it wants. */
export const clientOptionsRequests: RequestFamily = {
  'Client.Options': {
    handle: ({ session }, params) => {
      const patch: Partial<ClientOptions> = {};
      for (const [name, field] of Object.entries(optionNames)) {
        const value = params[name];
        if (typeof value === 'boolean') patch[field] = value;
      }
      session.setOptions(patch);
      const o = session.options;
      return {
        ok: true,
        data: {
          line_tags: o.lineTags,
          media: o.media,
          channel_text: o.channelText,
          inspect_refs: o.inspectRefs,
        },
      };
    },
  },
};
