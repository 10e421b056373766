import { useState } from 'react';
import { MainApplication } from './MainApplication';
import { OperationsConsole } from './OperationsConsole';
import { currentPopoutKind } from './popoutKind';
import { PopoutRoot } from './popouts/PopoutRoot';
import { useTheme } from './theme';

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
