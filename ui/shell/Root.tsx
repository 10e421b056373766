import { useState } from 'react';
import { lazyPart } from './lazyPart';
import { MainApplication } from './MainApplication';
import { currentPopoutKind } from './popoutKind';
import { useTheme } from './theme';

// The main window, the one every start shows, never needs these: a pop-out or the console loads its own.
const OperationsConsole = lazyPart('operations console', () =>
  import('./OperationsConsole').then((m) => m.OperationsConsole),
);
const PopoutRoot = lazyPart('window', () => import('./popouts/PopoutRoot').then((m) => m.PopoutRoot));

/**
 * The root of every window. The address decides once what the window is (it never changes for the life of
 * the page); every window applies the theme and follows it when another window changes it.
 */
export function Root() {
  const [kind] = useState(currentPopoutKind);
  const [theme, setTheme] = useTheme();
  if (kind === 'operations') return <OperationsConsole />;
  if (kind !== null) return <PopoutRoot kind={kind} />;
  return <MainApplication theme={theme} onTheme={setTheme} />;
}
