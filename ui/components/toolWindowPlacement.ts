import { createContext } from 'react';

/**
 * Whether tool windows fill the screen instead of floating at their own geometry: true on a phone-sized
 * screen, where a floating window would leave no usable room around it. The stylesheet then places every
 * tool window over the visual viewport; the window neither moves nor resizes, and keeps its stored geometry
 * for a wider screen.
 */
export const ToolWindowsFillScreen = createContext(false);
