import { useSessionsValue } from '../../character/viewHooks';
import type { GameSession } from '../../session/gameSession';
import {
  deploymentOffered,
  migrationEntries,
  someBuilder,
  someImplementor,
  type MigrationEntry,
} from './toolAccess';
import type { ToolAccess } from './ToolsMenuGroups';

export interface ToolbarFacts {
  readonly access: ToolAccess;
  readonly migration: readonly MigrationEntry[];
}

function factsOf(sessions: readonly GameSession[]): ToolbarFacts {
  return {
    access: {
      builder: someBuilder(sessions),
      implementor: someImplementor(sessions),
      deployment: deploymentOffered(sessions),
    },
    migration: migrationEntries(sessions),
  };
}

const sameAccess = (shown: ToolAccess, read: ToolAccess) =>
  shown.builder === read.builder &&
  shown.implementor === read.implementor &&
  shown.deployment === read.deployment;

const sameEntries = (shown: readonly MigrationEntry[], read: readonly MigrationEntry[]) =>
  shown.length === read.length &&
  shown.every((entry, at) => entry.name === read[at].name && entry.text === read[at].text);

const sameFacts = (shown: ToolbarFacts, read: ToolbarFacts) =>
  sameAccess(shown.access, read.access) && sameEntries(shown.migration, read.migration);

/**
 * What the toolbar, the tools menu and the migration bar need to know of the sessions, kept up to date as
 * their data changes. Vitals change every few lines; the same facts are the same object, so such changes
 * leave the toolbar as it is.
 */
export function useToolbarFacts(sessions: readonly GameSession[]): ToolbarFacts {
  return useSessionsValue(sessions, factsOf, sameFacts);
}
