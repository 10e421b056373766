import { useCallback, useMemo, useSyncExternalStore } from 'react';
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

/**
 * What the toolbar, the tools menu and the migration bar need to know of the sessions, kept up to date as
 * their data changes. Vitals change every few lines; the snapshot is a text, so such changes leave the
 * toolbar as it is.
 */
export function useToolbarFacts(sessions: readonly GameSession[]): ToolbarFacts {
  const subscribe = useCallback(
    (onChange: () => void) => {
      const stops = sessions.map((session) => session.onData(onChange));
      return () => stops.forEach((stop) => stop());
    },
    [sessions],
  );
  const facts = useSyncExternalStore(subscribe, () => JSON.stringify(factsOf(sessions)));
  return useMemo(() => JSON.parse(facts) as ToolbarFacts, [facts]);
}
