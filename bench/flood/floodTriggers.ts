/**
 * The client's side of the trigger cases: a page script that stores "contains" highlight triggers and
 * loads the page again, so the session starts with them.
 */
import type { DesktopClient } from '../../tests/e2e/desktop/driver';
import { testProfile, testStore } from '../../ui/testing/automationTesting';
import { everyoneId, type Trigger } from '../../ui/automation/profileRecords';

/** Page script: a store of "contains" highlight triggers on `patterns`, saved for the next page load. */
function storedTriggers(patterns: string[]): string {
  const triggers: Trigger[] = patterns.map((pattern, index) => ({
    id: `flood${index}`,
    name: `flood ${index}`,
    enabled: true,
    scope: 'all',
    when: { kind: 'text', match: 'contains', pattern },
    actions: [{ type: 'highlight', color: 'rgba(230,190,40,.30)' }],
  }));
  const store = testStore([testProfile(everyoneId, { triggers })]);
  return `localStorage.setItem('profiles.v1', ${JSON.stringify(JSON.stringify(store))});
  window.__floodBenchOldPage = true;
  setTimeout(() => location.reload(), 0);
  return true;`;
}

/** Stores the triggers and waits until the main window's page has loaded again with them. */
export async function loadWithTriggers(client: DesktopClient, patterns: string[]): Promise<void> {
  await client.eval('main', storedTriggers(patterns));
  await client.until('the page to load again', () =>
    client.eval<boolean>(
      'main',
      "return window.__floodBenchOldPage !== true && document.readyState === 'complete' && typeof window.__VARNHOLT_HOST__ === 'object'",
    ),
  );
}
