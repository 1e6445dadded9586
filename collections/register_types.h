#pragma once

// Every component type of collections/: the diary and its pop-up, fishing and the fish book.
void RegisterCollectionTypes();
