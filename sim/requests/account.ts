import type { Character } from '../game/beings';
import type { RequestContext, RequestFamily, RequestOutcome } from './family';
import { refuse } from './family';

const NOT_LOGGED_IN = 'Log a character in first.';

/** Account requests belong to a logged-in character on the engine interface. */
function withCharacter(
  context: RequestContext,
  answer: (character: Character) => RequestOutcome,
): RequestOutcome {
  const character = context.session.character;
  return character ? answer(character) : refuse(NOT_LOGGED_IN);
}

function clientSettings(context: RequestContext, account: string): RequestOutcome {
  const stored = context.game.accountSettings.get(account);
  return {
    ok: true,
    events: [
      {
        package: 'Account.ClientSettings',
        data: { account, settings: stored.settings, saved: stored.saved },
      },
    ],
  };
}

/** "Account.*": the character's account and the client settings kept with it. */
export const accountRequests: RequestFamily = {
  'Account.Get': {
    transports: ['engine'],
    handle: (context) =>
      withCharacter(context, (character) => ({
        ok: true,
        events: [
          {
            package: 'Account.Data',
            data: {
              account: character.account,
              characters: context.game.accountCharacters(character.account),
            },
          },
        ],
      })),
  },
  'Account.ClientSettings.Get': {
    transports: ['engine'],
    handle: (context) => withCharacter(context, (character) => clientSettings(context, character.account)),
  },
  'Account.ClientSettings.Set': {
    transports: ['engine'],
    handle: (context, params) =>
      withCharacter(context, (character) => {
        const stored = context.game.accountSettings.set(character.account, params['settings']);
        return typeof stored === 'string' ? refuse(stored) : clientSettings(context, character.account);
      }),
  },
};
