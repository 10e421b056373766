import { envenom, envenomRefusal } from '../game/envenom';
import { refuse, type RequestFamily } from './family';

/**
 * "Autopilot.Envenom": the game coats the thief's blade for its autopilot, with the same checks as the
 * command, and refuses with the reason when it cannot.
 */
export const autopilotRequests: RequestFamily = {
  'Autopilot.Envenom': {
    handle: ({ game, session }) => {
      const ch = session.character;
      if (!ch) return refuse('You are not playing a character.');
      const refusal = envenomRefusal(ch);
      if (refusal !== '') return refuse(refusal);
      session.print(`${envenom(game, ch)}\n`);
      return { ok: true, data: { charges: ch.envenomCharges } };
    },
  },
};
