/** Implementor tools outside the builder client: test companions, and what the engine says it offers. */
import { directReply, findPackage, messageOf } from './builderClient';
import type { EngineFeatures } from '../sessionData';
import type { BuilderSession } from './builderSession';

export const TESTBOT_NEEDS_IMPLEMENTOR = 'Connect an implementor to manage test companions.';
export const TESTBOT_REFUSED = 'The game could not change that companion.';
export const TESTBOT_NEEDS_UPDATE = 'Update the game to use the test companion panel.';

const IMPLEMENTOR_LEVEL = 40;

/** A connected engine-interface session of a level-40 character. */
export function isConnectedImplementor(session: BuilderSession): boolean {
  return (
    session.directApi &&
    typeof session.request === 'function' &&
    session.data.state === 'connected' &&
    session.data.status?.level === IMPLEMENTOR_LEVEL
  );
}

/** Nothing for an implemented feature, else the sentence saying why it is not available. */
export function featureAvailabilityText(
  features: EngineFeatures | undefined,
  name: string,
): string | undefined {
  const feature = features?.[name];
  if (feature === undefined) return `${name} availability has not been reported by this engine.`;
  if (feature.status === 'implemented') return undefined;
  return feature.detail || `${name} is not fully implemented by this engine.`;
}

/** Reads the test companions, or performs `action` on them. */
export async function testbotRequest(session: BuilderSession, action?: Readonly<Record<string, unknown>>) {
  if (!isConnectedImplementor(session) || !session.request) throw new Error(TESTBOT_NEEDS_IMPLEMENTOR);
  const reply = action
    ? await session.request('Builder.Testbot.Action', action)
    : await session.request('Builder.Testbot.Get', {});
  const { events } = directReply(reply);
  const result = findPackage(events, 'Builder.Result')?.data;
  if (result?.ok === false) throw new Error(messageOf(result, TESTBOT_REFUSED));
  const state = findPackage(events, 'Builder.Testbot.State')?.data;
  if (
    !state ||
    !Array.isArray(state.mortals) ||
    !Array.isArray(state.bots) ||
    typeof state.limit !== 'number'
  )
    throw new Error(TESTBOT_NEEDS_UPDATE);
  return { state, message: messageOf(result, '') };
}
